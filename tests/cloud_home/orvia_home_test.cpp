/*
 * Drives the cloud home source against a fake cloud and a fake streamer and checks both what it
 * returns and what it sends. A test typically builds a rig, sets up stored playlists, canned
 * answers, failures or the signed-in flag, runs one coroutine with run(), then compares the page
 * or error key with the requests the fakes recorded. Plays of another service's content may end in
 * a recording source instead of the streamer's queue, so the play tests look in both places. The
 * source reads its inputs through callbacks into the rig, so state changed after construction but
 * before the call takes effect.
 */
#include "app_error_key.h"
#include "test_registry.h"

#include "cloud/cloud_home_rig.h"
#include "cloud/cloud_test_support.h"
#include "core/app_error.h"
#include "core/busy_controller.h"
#include "core/device_connection.h"
#include "core/lenient_json.h"
#include "repositories/music_repository.h"
#include "services/http/http_response.h"
#include "sources/apple_music/apple_music_source.h"
#include "sources/cloud/orvia_home_source.h"

#include <QHash>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace cloud_test_support;

// The streamer path that queueSends() filters by. A count of zero on it is how the tests show that
// nothing was queued.
const QString QueuePath = u"/total_queue_play_list_add"_s;

// A content source of another service that only writes down what it was asked to play.
class RecordingSource : public ContentRepository, public ItemsQueueable, public ProgressPlayable
{
public:
    explicit RecordingSource(QString name) : m_name(std::move(name)) { }

    // Logs name, id, mode as its integer and shuffle as 0 or 1, so nextAdd with shuffle on item a1
    // becomes "tidal play a1 3 1".
    QCoro::Task<> play(ContentItem item, QueuePlayMode mode, bool shuffle) override
    {
        calls.append(u"%1 play %2 %3 %4"_s.arg(m_name, item.id).arg(int(mode)).arg(shuffle));
        // The co_return makes this a coroutine; without it the function would have to build and
        // return a task itself.
        co_return;
    }
    // The progress callback is ignored and never called. The word "progress" in the entry is what
    // tells this call from a plain play.
    QCoro::Task<> playWithProgress(
        ContentItem item, QueuePlayMode mode, PlayProgress, bool shuffle) override
    {
        calls.append(u"%1 progress %2 %3 %4"_s.arg(m_name, item.id).arg(int(mode)).arg(shuffle));
        co_return;
    }
    // Logs how many items came, not which ones, and ignores the container they came from.
    QCoro::Task<> playAll(
        QList<ContentItem> items, bool shuffle, std::optional<ContentItem>) override
    {
        calls.append(u"%1 playAll %2 %3"_s.arg(m_name).arg(items.size()).arg(shuffle));
        co_return;
    }
    // Logs the count and the start index. The mode is not part of the entry, so a comparison of
    // calls says nothing about it.
    QCoro::Task<> playFrom(
        QList<ContentItem> items, int start, QueueFromMode, std::optional<ContentItem>) override
    {
        calls.append(u"%1 playFrom %2 %3"_s.arg(m_name).arg(items.size()).arg(start));
        co_return;
    }
    QCoro::Task<> enqueueItems(
        QList<ContentItem> items, QueuePlayMode, std::optional<ContentItem>) override
    {
        calls.append(u"%1 enqueue %2"_s.arg(m_name).arg(items.size()));
        co_return;
    }

    // The failure flag is tested first, so it wins over a set image. An unset image is the answer
    // of a service that has no picture.
    QCoro::Task<std::optional<QString>> artistImage(ContentItem) override
    {
        if (failImage)
            throw AppError(u"image_failed"_s);
        co_return image;
    }

    // One entry for each play or enqueue call, in call order. Nothing clears it, so a comparison
    // covers everything since the rig was built.
    QStringList calls;
    std::optional<QString> image;
    bool failImage = false;

private:
    QString m_name;
};

// The cloud home over the fake cloud and a plain-http fake streamer, signed in as the rig's
// member, with recording sources for Tidal, Qobuz and the video service and Apple Music's own
// source.
struct HomeRig
{
    // Fills the connection and the source table first, then builds the home from callbacks that
    // read them.
    HomeRig()
    {
        connection = DeviceConnection{
            .ip = rig.streamerAddress(), .orviaToken = u"tok-1"_s, .useHttps = false};
        // The keys are the exact service names the home looks up. A name that is not in the table,
        // such as ORVIA, gives a null pointer from value().
        sources.insert(u"TIDAL"_s, &tidal);
        sources.insert(u"QOBUZ"_s, &qobuz);
        sources.insert(u"ZIRUZIRUZ"_s, &tube);
        sources.insert(u"APPLE_MUSIC"_s, &apple);
        // The callbacks capture this rig's address, so a rig must stay where it was built. They
        // return the current member values at each call: clearing signedIn makes the token vanish
        // at once, while the member id stays 7. Without a hints function the items pass through
        // unchanged.
        OrviaHomeSource::Inputs inputs{.device = [this] { return connection; },
            .memberToken = [this] { return signedIn ? std::optional(rig.token()) : std::nullopt; },
            .memberId = [] { return std::optional(u"7"_s); },
            .filter = [this](QString screen) { return filters.value(screen); },
            .repositories = [this](QString service) { return sources.value(service); },
            .sessionCheck = [this](QString source, QString) { return check(source); },
            .busy = &busy,
            .share = &rig.services.orviaShare,
            .trackCountHints
            = [this](QList<ContentItem> items) { return hints ? hints(std::move(items)) : items; }};
        home = std::make_unique<OrviaHomeSource>(
            std::move(inputs), cloud_home_rig::homeServicesOf(rig, music));
    }

    // Stands in for the login check of a service. The name is recorded before the failure is
    // decided, so a failing check still shows up in sessionChecks.
    QCoro::Task<> check(QString source)
    {
        sessionChecks.append(source);
        if (source == failingCheck)
            throw AppError(u"session_failed"_s);
        co_return;
    }

    // Copies the queue requests out of everything the streamer received, in the order it lists
    // them. Requests to other paths are skipped, so they do not disturb the counts.
    [[nodiscard]] QList<TestHttpRequest> queueSends() const
    {
        QList<TestHttpRequest> found;
        for (const TestHttpRequest &request : rig.streamer.requests()) {
            if (request.path == QueuePath)
                found.append(request);
        }
        return found;
    }
    // Gives a null value when nothing was queued or the last body holds no json. Tests that expect
    // no send therefore check the count and do not look for members in the body.
    [[nodiscard]] Json lastQueueBody() const
    {
        const QList<TestHttpRequest> sends = queueSends();
        return sends.isEmpty() ? Json() : sends.last().json().value_or(Json());
    }

    // Declared first because members below are built from its services. Members are destroyed in
    // reverse order, so the rig also outlives them.
    CloudRig rig;
    MusicRepository music{rig.services.orviaMusic};
    // One controller shared by the home and the Apple Music source, declared before both because
    // both refer to it.
    BusyController busy{Clock::instance()};
    DeviceConnection connection;
    bool signedIn = true;
    // Media filters by screen name, read by the filter callback. A screen without an entry gives a
    // null string.
    QHash<QString, QString> filters;
    RecordingSource tidal{u"tidal"_s};
    RecordingSource qobuz{u"qobuz"_s};
    RecordingSource tube{u"tube"_s};
    // Apple Music's own source, with no Apple Music login in the app.
    AppleMusicSource apple{{.busy = busy,
        .hooks = {.currentUser = [] { return std::optional<AppleMusicUser>(); },
            .device = [this] { return connection; }},
        .services = {.content = rig.services.appleMusicContent,
            .auth = rig.services.appleMusicAuth,
            .play = rig.services.appleMusicPlay,
            .playlist = rig.services.orviaPlaylist},
        .clock = Clock::instance()}};
    // Plain pointers to the source members above; the table owns none of them.
    QHash<QString, ContentRepository *> sources;
    QStringList sessionChecks;
    QString failingCheck;
    // Unset by default. A test can assign it after the rig is built, since the callback looks at
    // it on each call.
    OrviaHomeSource::TrackCountHints hints;
    // Declared last so that it is destroyed first, while the sources, the controller and the rig
    // it points to still exist.
    std::unique_ptr<OrviaHomeSource> home;
};

// Sets only kind, id and raw record. Tests that need a title or an image assign them afterwards,
// and the service an item belongs to has to be written into the raw record.
ContentItem itemOf(ContentItemKind kind, const QString &id, Json raw)
{
    return ContentItem{.kind = kind, .id = id, .raw = std::move(raw)};
}

// Whether each "key=value" of `wanted` is in the request's query and each "!key" is not.
QString queryMismatch(const TestHttpRequest &request, const QStringList &wanted)
{
    // Stops at the first entry that does not hold and returns a text about it. An empty result
    // means that all hold, so comparing with an empty string prints the offending key when a test
    // fails.
    for (const QString &entry : wanted) {
        if (entry.startsWith(u'!')) {
            if (request.query.hasQueryItem(entry.mid(1)))
                return u"unexpected "_s + entry.mid(1);
            continue;
        }
        // Splits at the first "=" only: "mediaTypes=QOBUZ,BUGS" gives the key mediaTypes and the
        // value "QOBUZ,BUGS", and a further "=" would stay in the value.
        const QString key = entry.section(u'=', 0, 0);
        const QString value = entry.section(u'=', 1);
        // A missing key is reported apart from a wrong value, because queryItemValue() gives an
        // empty string for both a missing and a blank item.
        if (!request.query.hasQueryItem(key))
            return u"missing "_s + key;
        // Fully decoded, so that an expected value can be written as plain text, like "Late
        // Night", however the space was encoded in the request.
        const QString sent = request.query.queryItemValue(key, QUrl::FullyDecoded);
        if (sent != value)
            return key + u"="_s + sent;
    }
    return {};
}

// Builds a stored playlist whose track ids run from 1 to `count`, with titles T1, T2 and so on.
Json playlistWithTracks(qint64 id, int count)
{
    // Starts as an array, so a count of 0 stores an empty track list and not a null one.
    Json tracks = Json::array();
    for (int i = 1; i <= count; ++i)
        tracks.push_back(Json{{"id", i}, {"title", "T" + std::to_string(i)}, {"type", "TIDAL"}});
    return Json{{"id", id}, {"title", "Long"}, {"type", "TIDAL"}, {"tracks", std::move(tracks)}};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once for each row.
class OrviaHomeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row turns a list path, a link type and a limit with offset into the one cloud request
    // expected for it. Limit and offset become a page number: offset 60 with limit 30 is page 2.
    void viewAllAsksTheCloud_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("linkType");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("requestPath");
        QTest::addColumn<QStringList>("query");
        // Fixes the order and types of the columns. The streamed values must match the addColumn()
        // types exactly, and the typed parameters turn a bare {} into a QString.
        const auto row = [](const char *name, QString path, QString type, int limit, int offset,
                             QString requestPath, QStringList query) {
            QTest::newRow(name) << path << type << limit << offset << requestPath << query;
        };
        // The part after the colon is the sort order, translated for the kind listed: a title sort
        // becomes ARTIST_NAME_DESC for artists but ALBUM_TITLE_ASC for albums.
        row("favourite artists by title", u"favorite_artist:TITLE_DESC"_s, {}, 30, 0,
            u"/v1/member/artist/favorite"_s,
            {u"sortType=ARTIST_NAME_DESC"_s, u"isFavorite=true"_s, u"page=0"_s, u"size=30"_s});
        // Without a sort in the path, favourites fall back to the most recent first.
        row("favourite tracks, default sort", u"favorite_track"_s, {}, 30, 60,
            u"/v1/member/track/favorite"_s, {u"sortType=TRACK_RECENT"_s, u"page=2"_s});
        // A sort with a leading underscore is understood as well. The link's type becomes the
        // media filter, and albums must not carry the isFavorite flag that artists do.
        row("favourite albums of one service", u"favorite_album:_TITLE_ASC"_s, u"TIDAL"_s, 20, 0,
            u"/v1/member/album/favorite"_s,
            {u"sortType=ALBUM_TITLE_ASC"_s, u"mediaTypes=TIDAL"_s, u"!isFavorite"_s});
        // With no link type, the media types come from the "orviaHome" filter that the test sets,
        // without its blank entry.
        row("favourite playlists", u"favorite_playlist"_s, {}, 10, 0, u"/v1/member/playlist"_s,
            {u"sortType=PLAYLIST_RECENT"_s, u"mediaTypes=QOBUZ,BUGS"_s});
        // The plain home path also uses the home filter, and asks for isOrvia=false. Offset 10
        // with limit 10 is page 1.
        row("home my playlists, home filter", u"home_my_playlist"_s, {}, 10, 10,
            u"/v1/member/playlist"_s,
            {u"sortType=PLAYLIST_RECENT"_s, u"mediaTypes=QOBUZ,BUGS"_s, u"page=1"_s,
                u"isOrvia=false"_s});
        // The "|mine" part switches to the "homeMyPlaylist" filter, so the expected media type is
        // TIDAL and not QOBUZ,BUGS.
        row("home my playlists, own filter", u"home_my_playlist|mine:_TITLE_ASC"_s, {}, 10, 0,
            u"/v1/member/playlist"_s, {u"sortType=PLAYLIST_TITLE_ASC"_s, u"mediaTypes=TIDAL"_s});
        // The library reads the signed-in member's own path, with the 7 from the rig's memberId
        // callback. Unlike the home lists it sends no sortType unless the path names one.
        row("library my playlists of a service", u"library_my_playlist"_s, u"TIDAL"_s, 10, 0,
            u"/v1/member/playlist/member/7"_s, {u"!sortType"_s, u"mediaTypes=TIDAL"_s});
        row("library my playlists, all", u"library_my_playlist:_TITLE_DESC"_s, {}, 10, 0,
            u"/v1/member/playlist/member/7"_s, {u"sortType=PLAYLIST_TITLE_DESC"_s});
        row("folder tracks", u"library_folder:17"_s, {}, 30, 0, u"/v1/member/folders/17"_s,
            {u"!sortType"_s, u"page=0"_s, u"size=30"_s});
        // The part after the folder id names the kind, which decides the sort name: album with
        // _TITLE_ASC gives ALBUM_TITLE_ASC.
        row("folder albums sorted", u"library_folder:17:album:_TITLE_ASC"_s, {}, 30, 30,
            u"/v1/member/folders/17"_s, {u"sortType=ALBUM_TITLE_ASC"_s, u"page=1"_s});
        // Here the member id comes from the path and not from the signed-in member. No media
        // filter may be sent, although the home filter is set.
        row("member playlists", u"member_playlist:42"_s, {}, 20, 40,
            u"/v1/member/playlist/member/42"_s,
            {u"page=2"_s, u"size=20"_s, u"sortType=PLAYLIST_RECENT"_s, u"!mediaTypes"_s});
        // The tag is percent-decoded first and trimmed afterwards; trimming the encoded text would
        // leave the outer spaces in place.
        row("tag decoded and trimmed", u"playlist/tag|%20Late%20Night%20"_s, {}, 10, 0,
            u"/v1/member/playlist/tag"_s, {u"tag=Late Night"_s, u"sortType=PLAYLIST_RECENT"_s});
        row("popular", u"home_popular_playlist"_s, {}, 10, 0, u"/v1/member/playlist/all"_s,
            {u"sortType=PLAYLIST_THUMBUP"_s, u"isOrvia=true"_s, u"mediaTypes=QOBUZ,BUGS"_s});
    }
    void viewAllAsksTheCloud()
    {
        QFETCH(QString, path);
        QFETCH(QString, linkType);
        QFETCH(int, limit);
        QFETCH(int, offset);
        QFETCH(QString, requestPath);
        QFETCH(QStringList, query);
        HomeRig s;
        QVERIFY(s.rig.started);
        // The blank entry between the commas must not reach the query: the rows expect
        // "QOBUZ,BUGS".
        s.filters.insert(u"orviaHome"_s, u"QOBUZ, ,BUGS"_s);
        s.filters.insert(u"homeMyPlaylist"_s, u"TIDAL"_s);
        // Gives the folder rows a folder 17 to read; for the other rows it makes no difference to
        // the request.
        s.rig.cloud.folders().push_back(js("{'id': 17, 'name': 'Jazz', 'type': 'TRACK'}"));
        const auto page = run(s.home->viewAllPage({.path = path, .type = linkType}, limit, offset));
        QVERIFY(page);
        const QList<TestHttpRequest> &sent = s.rig.cloud.requests();
        // Exactly one request, and the check must come before first(), which needs a list that is
        // not empty. A failed QCOMPARE leaves the function.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().path, requestPath);
        QCOMPARE(queryMismatch(sent.first(), query), QString());
    }

    // Paths that cannot be turned into a request, and calls without a member. Each must give an
    // empty page and no error.
    void listsWithoutARequest_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("folder id not a number") << u"library_folder:abc"_s << 30 << true;
        QTest::newRow("member id not a number") << u"member_playlist:x"_s << 30 << true;
        // "%20" decodes to a space and trims to nothing, so there is no tag left to ask for.
        QTest::newRow("empty tag") << u"playlist/tag|%20"_s << 30 << true;
        QTest::newRow("limit 0") << u"favorite_track"_s << 0 << true;
        QTest::newRow("signed out, favourites") << u"favorite_track"_s << 30 << false;
        QTest::newRow("signed out, popular") << u"home_popular_playlist"_s << 30 << false;
        QTest::newRow("signed out, member") << u"member_playlist:4"_s << 30 << false;
        QTest::newRow("signed out, recent") << u"orvia|recent|track||"_s << 30 << false;
    }
    void listsWithoutARequest()
    {
        QFETCH(QString, path);
        QFETCH(int, limit);
        QFETCH(bool, signedIn);
        HomeRig s;
        QVERIFY(s.rig.started);
        s.signedIn = signedIn;
        const auto page = run(s.home->viewAllWithTotal({.path = path}, limit, 0));
        QVERIFY(page);
        QCOMPARE(page->items.size(), 0);
        // The total is unknown, not 0, because the cloud was never asked.
        QCOMPARE(page->total, std::nullopt);
        QCOMPARE(s.rig.cloud.requests().size(), 0);
    }

    // A folder's page that the cloud fails is an error, so the list says "load_failed"; an
    // empty folder is an empty page.
    void aFailedFolderPageIsNoEmptyFolder()
    {
        HomeRig s;
        QVERIFY(s.rig.started);
        // One folder read fails, with status 500. The read further down succeeds on the same rig
        // without any reset.
        s.rig.cloud.failFolderReads(1, 500);
        std::exception_ptr error;
        (void)run(s.home->viewAllWithTotal({.path = u"library_folder:17"_s}, 30, 0), &error);
        QCOMPARE(appErrorKey(error), u"load_failed"_s);

        // Stored only now, with an explicit empty content list, so the second read finds a folder
        // that exists but holds nothing.
        s.rig.cloud.folders().push_back(
            js("{'id': 17, 'name': 'Jazz', 'type': 'TRACK', 'contents': []}"));
        const auto page = run(s.home->viewAllWithTotal({.path = u"library_folder:17"_s}, 30, 0));
        QVERIFY(page);
        QCOMPARE(page->items.size(), 0);
    }

    void signedOutSendsNothing()
    {
        HomeRig s;
        QVERIFY(s.rig.started);
        s.signedIn = false;
        // The results are dereferenced at once, so each call has to finish with an empty value and
        // not with an exception.
        QCOMPARE(run(s.home->homePrimaryModules({}))->size(), 0);
        QCOMPARE(run(s.home->homeSecondaryModules({}))->size(), 0);
        QCOMPARE(run(s.home->musicHomePrimaryModules({}))->size(), 0);
        QCOMPARE(run(s.home->musicHomeSecondaryModules({}))->size(), 0);
        QCOMPARE(run(s.home->homeRecentModules())->size(), 0);
        QCOMPARE(run(s.home->homeMyPlaylistModules({}))->size(), 0);
        QCOMPARE(run(s.home->search(u"x"_s, ContentItemKind::playlist))->items.size(), 0);
        // This call reports a total of 0 when signed out, where the view-all lists leave the total
        // unset.
        QCOMPARE(run(s.home->fetchMemberPlaylists(4, true, {}))->total, std::optional(0));
        const ContentItem playlist
            = itemOf(ContentItemKind::playlist, u"77"_s, js("{'id': 77, 'type': 'TIDAL'}"));
        QCOMPARE(run(s.home->detailItemsPage(playlist))->items.size(), 0);
        // Counted once at the end, so it covers all the calls above together.
        QCOMPARE(s.rig.cloud.requests().size(), 0);
    }

    void memberPlaylistsShowOwnersAndDropAZeroTotal()
    {
        HomeRig s;
        QVERIFY(s.rig.started);
        // The canned answer contradicts itself: one playlist on the page, yet a total of 0. The
        // page must keep the row and report the total as unknown, since a 0 would say the list is
        // empty.
        s.rig.cloud.answerJson("GET", u"/v1/member/playlist/member/42"_s, 200,
            js("{'playlists': [{'id': 5, 'title': 'Mix', 'ownerName': 'Bo', 'trackCount': 3}],"
               " 'totalCount': 0}"));
        const auto page = run(s.home->viewAllPage({.path = u"member_playlist:42:Bo"_s}, 20, 40));
        QVERIFY(page);
        QCOMPARE(page->total, std::nullopt);
        QCOMPARE(page->items.size(), 1);
        QCOMPARE(page->items.first().subtitle, u"Bo"_s);
    }

    void moduleSetsShareOneLoad()
    {
        HomeRig s;
        QVERIFY(s.rig.started);
        // One load alone, for the number of requests it makes.
        const auto alone = run(s.home->homePrimaryModules({.mediaTypes = u"TIDAL"_s}));
        QVERIFY(alone);
        const qsizetype perLoad = s.rig.cloud.requests().size();
        // Guards the later comparisons: with 0 requests in a load, sharing and not sharing would
        // look the same.
        QVERIFY(perLoad > 0);
        s.rig.cloud.clearRequests();

        // Both calls are made before either is run to its end, so the second can join the load the
        // first has started. Running the first to its end before making the second would cause two
        // loads.
        auto first = s.home->homePrimaryModules({.mediaTypes = u"TIDAL"_s});
        auto second = s.home->homePrimaryModules({.mediaTypes = u"TIDAL"_s});
        const auto a = run(std::move(first));
        const auto b = run(std::move(second));
        QVERIFY(a && b);
        // Two callers, but only the requests of one load, and both get the same module titles.
        QCOMPARE(s.rig.cloud.requests().size(), perLoad);
        QCOMPARE(moduleTitlesOf(*a), moduleTitlesOf(*b));

        // Over: the next call loads again; another banner resolution is another set.
        QVERIFY(run(s.home->homePrimaryModules({.mediaTypes = u"TIDAL"_s})));
        // The count runs on since clearRequests(): one shared load plus one new one. A finished
        // load is not reused.
        QCOMPARE(s.rig.cloud.requests().size(), 2 * perLoad);
    }

    // The key joins set, media types and banner resolution with "|". Home sets keep blank media as
    // it is, giving "secondary||PC", while music sets read a blank, even one of spaces only, as
    // MUSIC.
    void moduleSetKeys_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("mediaTypes");
        QTest::addColumn<QString>("banner");
        QTest::addColumn<QString>("key");
        QTest::newRow("home") << u"primary"_s << u"TIDAL"_s << u"MOBILE"_s
                              << u"primary|TIDAL|MOBILE"_s;
        QTest::newRow("home keeps blank media")
            << u"secondary"_s << u""_s << u"PC"_s << u"secondary||PC"_s;
        QTest::newRow("music blank is MUSIC")
            << u"music-primary"_s << u"  "_s << u""_s << u"music-primary|MUSIC|"_s;
        QTest::newRow("music given")
            << u"music-secondary"_s << u"QOBUZ"_s << u""_s << u"music-secondary|QOBUZ|"_s;
    }
    void moduleSetKeys()
    {
        QFETCH(QString, set);
        QFETCH(QString, mediaTypes);
        QFETCH(QString, banner);
        QFETCH(QString, key);
        // A static function, so no rig is needed.
        QCOMPARE(OrviaHomeSource::moduleSetKey(
                     set, {.mediaTypes = mediaTypes, .bannerResolution = banner}),
            key);
    }

    // The rate limit reaches the caller on every page, with its answer; any other failure
    // fails the first page only (the list then says so) and ends the list on a later one.
    void playlistSearchRateLimit_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("thrown");
        // Only status 429 together with code 429.1 counts as the rate limit. The other rows change
        // one of the two, and there the offset decides: thrown at 0, swallowed at 20, which is the
        // second page of 20.
        QTest::newRow("rate limit") << 429 << u"429.1"_s << 0 << true;
        QTest::newRow("rate limit, a later page") << 429 << u"429.1"_s << 20 << true;
        QTest::newRow("429 with another code") << 429 << u"429.2"_s << 0 << true;
        QTest::newRow("429 with another code, a later page") << 429 << u"429.2"_s << 20 << false;
        QTest::newRow("server error") << 500 << u"429.1"_s << 0 << true;
        QTest::newRow("server error, a later page") << 500 << u"429.1"_s << 20 << false;
    }
    void playlistSearchRateLimit()
    {
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(int, offset);
        QFETCH(bool, thrown);
        HomeRig s;
        QVERIFY(s.rig.started);
        s.rig.cloud.answerJson("GET", u"/v1/member/playlist/search"_s, status,
            Json{{"code", code.toStdString()}, {"message", "Too many searches"}});
        std::exception_ptr error;
        const auto page
            = run(s.home->search(u"jazz"_s, ContentItemKind::playlist, 20, offset), &error);
        // Checked before the branch, because `error` may only be rethrown when it is set.
        QCOMPARE(bool(error), thrown);
        if (thrown) {
            // Rethrown to look at its type: the caller must get the transport failure itself, with
            // the status still readable, and not an error key made from it.
            try {
                std::rethrow_exception(error);
            } catch (const HttpFailure &http) {
                QVERIFY(http.response());
                QCOMPARE(http.response()->statusCode, std::optional(status));
            } catch (...) {
                QFAIL("not the transport error");
            }
        } else {
            QVERIFY(page);
            // A swallowed failure looks like the end of the list: a page without items.
            QCOMPARE(page->items.size(), 0);
        }
    }

    void searchOnlyPlaylists()
    {
        HomeRig s;
        QVERIFY(s.rig.started);
        // This source searches for playlists only; another kind gives an empty page without asking
        // the cloud.
        QCOMPARE(run(s.home->search(u"jazz"_s, ContentItemKind::album))->items.size(), 0);
        QCOMPARE(s.rig.cloud.requests().size(), 0);
    }

    void feedTrackEntryIsOnePage()
    {
        HomeRig s;
        QVERIFY(s.rig.started);
        // A feed entry for a single track is its own whole list with a total of 1, so a page at
        // offset 30 lies past the end and is empty.
        const ContentItem entry
            = itemOf(ContentItemKind::track, u"3"_s, js("{'id': 3, 'dataType': 'TRACK'}"));
        const auto page = run(s.home->detailItemsPageSorted(entry, 30, 30));
        QVERIFY(page);
        QCOMPARE(page->items.size(), 0);
        QCOMPARE(page->total, std::optional(1));
    }

    void playlistDetailWithHeader()
    {
        HomeRig s;
        QVERIFY(s.rig.started);
        // 45 tracks at 30 a page make a full first page and a second one of 15.
        Json stored = playlistWithTracks(77, 45);
        stored["ownerId"] = 3;
        stored["thumbnail"] = "https://img.example/p.jpg";
        s.rig.cloud.playlists().push_back(stored);
        // The record differs from the stored playlist in title and owner, so the header shows
        // which side wins for each: the title becomes "Long", the owner stays 9 and not 3.
        const ContentItem playlist = itemOf(ContentItemKind::playlist, u"77"_s,
            js("{'id': 77, 'type': 'TIDAL', 'title': 'Old', 'playlist': {'ownerId': 9}}"));
        const auto first = run(s.home->detailItemsPageSorted(playlist, 30, 0));
        QVERIFY(first);
        QCOMPARE(first->items.size(), 30);
        QCOMPARE(first->total, std::optional(45));
        QVERIFY(first->header);
        QCOMPARE(first->header->title, u"Long"_s);
        // The fetched playlist overlays the record; the record's own ownership stays.
        QCOMPARE(memberText(first->header->raw, "ownerId"), u"9"_s);
        QCOMPARE(memberText(first->header->raw, "thumbnail"), u"https://img.example/p.jpg"_s);
        QCOMPARE(first->header->imageUrl, std::optional(u"https://img.example/p.jpg"_s));
        // Without the last argument the tracks are asked for in descending order; passing true, as
        // below, asks for ascending.
        QCOMPARE(s.rig.lastCloudRequest().query.queryItemValue(u"sortType"_s), u"DESC"_s);
        const auto second = run(s.home->detailItemsPageSorted(playlist, 30, 30, true));
        QVERIFY(second);
        QCOMPARE(second->items.size(), 15);
        // The header comes with the first page only.
        QVERIFY(!second->header);
        QCOMPARE(s.rig.lastCloudRequest().query.queryItemValue(u"sortType"_s), u"ASC"_s);
        QCOMPARE(s.rig.lastCloudRequest().query.queryItemValue(u"page"_s), u"1"_s);
    }

    // The page a playlist's detail page shows lets a failed answer through (no such playlist,
    // a server error), so the page can tell it from a playlist without tracks.
    void aFailedPlaylistPageIsNoEmptyPlaylist_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("tracks");
        QTest::addColumn<bool>("serverError");
        QTest::addColumn<bool>("fails");
        // Nothing is stored under the id in this row, so the cloud has no such playlist. The third
        // row stores one without tracks, which must succeed with an empty page.
        QTest::addRow("404") << false << 0 << false << true;
        QTest::addRow("500") << true << 12 << true << true;
        QTest::addRow("no tracks") << true << 0 << false << false;
        QTest::addRow("tracks") << true << 12 << false << false;
    }
    void aFailedPlaylistPageIsNoEmptyPlaylist()
    {
        QFETCH(bool, stored);
        QFETCH(int, tracks);
        QFETCH(bool, serverError);
        QFETCH(bool, fails);
        HomeRig s;
        QVERIFY(s.rig.started);
        if (stored)
            s.rig.cloud.playlists().push_back(playlistWithTracks(77, tracks));
        // Pages are counted from 0, so this fails the first one, the only page this test reads.
        if (serverError)
            s.rig.cloud.failPlaylistTrackPage(0);
        const ContentItem playlist
            = itemOf(ContentItemKind::playlist, u"77"_s, js("{'id': 77, 'type': 'TIDAL'}"));
        std::exception_ptr error;
        const auto page = run(s.home->sortedDetailPage(playlist, 30, 0, false), &error);
        QCOMPARE(bool(error), fails);
        // One request in every row, so a failed page is not asked for again.
        QCOMPARE(s.rig.cloud.requests().size(), 1);
        // There is no page to look at after a failure.
        if (fails)
            return;
        QVERIFY(page);
        QCOMPARE(page->items.size(), tracks);
    }

    // Playing

    void mixedListGoesToEachSource()
    {
        HomeRig s;
        QVERIFY(s.rig.started);
        const ContentItem album
            = itemOf(ContentItemKind::album, u"a1"_s, js("{'id': 'a1', 'source': 'TIDAL'}"));
        // An album of another service is handed to that service's own source with mode and shuffle
        // unchanged, and the streamer's queue is not touched.
        QVERIFY(run(done(s.home->play(album, QueuePlayMode::nextAdd, true))));
        QCOMPARE(s.tidal.calls, QStringList{u"tidal play a1 3 1"_s});
        QCOMPARE(s.queueSends().size(), 0);

        // The service is written in a different place in several of these records: source,
        // mediaType, type, or a nested EntityType in lower case. Each must still be recognised.
        const QList<ContentItem> tracks{
            itemOf(ContentItemKind::track, u"1"_s, js("{'id': 1, 'source': 'TIDAL'}")),
            itemOf(ContentItemKind::track, u"2"_s, js("{'id': 2, 'mediaType': 'QOBUZ'}")),
            itemOf(ContentItemKind::track, u"3"_s, js("{'id': 3, 'type': 'MUSIC'}")),
            itemOf(ContentItemKind::track, u"4"_s, js("{'id': 4, 'source': 'ORVIA'}")),
            itemOf(ContentItemKind::track, u"5"_s, js("{'data': {'EntityType': 'tidal_video'}}")),
        };
        // A failing login check for one service does not stop the list: all five tracks are still
        // sent below.
        s.failingCheck = u"QOBUZ"_s;
        QVERIFY(run(done(s.home->enqueueItems(tracks, QueuePlayMode::lastAdd, std::nullopt))));
        // One check for each service, in the order the tracks name them. The ORVIA track causes
        // none.
        QCOMPARE(
            s.sessionChecks, (QStringList{u"TIDAL"_s, u"QOBUZ"_s, u"MUSIC"_s, u"TIDAL_VIDEO"_s}));
        QCOMPARE(s.queueSends().size(), 1);
        const Json body = s.lastQueueBody();
        // Adding at the end is play type 13 in the queue request.
        QCOMPARE(body.value("playType", 0), 13);
        // Each entry is the track's type and a 0 or 1 for whether `source` is still present.
        // "TIDAL:0" means the type was set and the source removed; the cloud's own track has no
        // type, hence ":0".
        QStringList types;
        for (const Json &track : body.value("tracks", Json::array()))
            types.append(
                memberText(track, "type") + u":"_s + QString::number(track.contains("source")));
        QCOMPARE(types,
            (QStringList{u"TIDAL:0"_s, u"QOBUZ:0"_s, u"MUSIC:0"_s, u":0"_s, u"TIDAL_VIDEO:0"_s}));
        // Still the one call from the album above: a list of tracks goes to the streamer in one
        // request, not to the services' sources.
        QCOMPARE(s.tidal.calls.size(), 1);
        QCOMPARE(s.qobuz.calls.size(), 0);
    }

    void longPlaylistInPagesOf500()
    {
        HomeRig s;
        QVERIFY(s.rig.started);
        s.rig.cloud.playlists().push_back(playlistWithTracks(77, 1200));
        const ContentItem playlist
            = itemOf(ContentItemKind::playlist, u"77"_s, js("{'id': 77, 'type': 'TIDAL'}"));
        QStringList seen;
        // Called with the tracks collected so far and the total; an unknown total would be written
        // as -1.
        const PlayProgress progress = [&seen](int collected, std::optional<int> total) {
            seen.append(u"%1/%2"_s.arg(collected).arg(total.value_or(-1)));
        };
        QVERIFY(run(done(s.home->playWithProgress(playlist, QueuePlayMode::replace, progress))));
        // 1200 tracks in pages of 500 are 500, 500 and 200, with one report after each page.
        QCOMPARE(seen, (QStringList{u"500/1200"_s, u"1000/1200"_s, u"1200/1200"_s}));
        const Json body = s.lastQueueBody();
        // The pages are gathered first and sent as one queue body, so the streamer gets the whole
        // playlist at once.
        QCOMPARE(body.value("tracks", Json::array()).size(), size_t(1200));
        QCOMPARE(body.value("playType", 0), 12);
        QVERIFY(body.contains("playlist"));
    }

    void aFailingPlaylistPageFailsThePlay()
    {
        HomeRig s;
        QVERIFY(s.rig.started);
        s.rig.cloud.playlists().push_back(playlistWithTracks(77, 1200));
        // Page 1 is the second page, so 500 tracks have already been collected when it fails. The
        // play must not send that partial list.
        s.rig.cloud.failPlaylistTrackPage(1);
        const ContentItem playlist
            = itemOf(ContentItemKind::playlist, u"77"_s, js("{'id': 77, 'type': 'TIDAL'}"));
        std::exception_ptr error;
        (void)run(done(s.home->play(playlist, QueuePlayMode::replace)), &error);
        QCOMPARE(appErrorKey(error), u"load_failed"_s);
        QCOMPARE(s.queueSends().size(), 0);
    }

    void playFromPositions_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("error");
        // The items before the start are dropped: 10 items from index 3 leave 7, and index 9
        // leaves 1. An index outside 0 to 9 is an error and sends nothing.
        QTest::newRow("from 3 of 10") << 3 << 7 << QString();
        QTest::newRow("from the last") << 9 << 1 << QString();
        QTest::newRow("past the end") << 10 << 0 << u"no_playable_tracks"_s;
        QTest::newRow("before the start") << -1 << 0 << u"no_playable_tracks"_s;
    }
    void playFromPositions()
    {
        QFETCH(int, start);
        QFETCH(int, sent);
        QFETCH(QString, error);
        HomeRig s;
        QVERIFY(s.rig.started);
        QList<ContentItem> items;
        // The id equals the position, so the first id sent shows where the list was cut.
        for (int i = 0; i < 10; ++i) {
            items.append(itemOf(
                ContentItemKind::track, QString::number(i), Json{{"id", i}, {"source", "TIDAL"}}));
        }
        std::exception_ptr thrown;
        (void)run(done(s.home->playFrom(items, start, QueueFromMode::play, std::nullopt)), &thrown);
        QCOMPARE(appErrorKey(thrown), error);
        const Json body = s.lastQueueBody();
        // With nothing sent the body is null, so the test ends before reading from it.
        if (sent == 0) {
            QCOMPARE(s.queueSends().size(), 0);
            return;
        }
        QCOMPARE(body.value("playType", 0), 17);
        const Json tracks = body.value("tracks", Json::array());
        QCOMPARE(int(tracks.size()), sent);
        // The fallback of -1 makes a missing id fail the comparison, even where the start is 0.
        QCOMPARE(tracks.front().value("id", -1), start);
    }

    void channelVideosGoToTheVideoSource_data()
    {
        QTest::addColumn<bool>("withOrdinaryTrack");
        QTest::newRow("all channel videos") << false;
        QTest::newRow("one ordinary track") << true;
    }
    void channelVideosGoToTheVideoSource()
    {
        QFETCH(bool, withOrdinaryTrack);
        HomeRig s;
        QVERIFY(s.rig.started);
        // Two records that both count as channel videos: one carries the channel flag, the other
        // is a YOUTUBE item with stream type VIDEO. Both belong to the source registered as
        // ZIRUZIRUZ.
        QList<ContentItem> items{
            itemOf(ContentItemKind::video, u"v1"_s,
                js("{'id': 'v1', 'source': 'ZIRUZIRUZ', 'orviaHomeChannelRelated': true,"
                   " 'duration': 'PT4M5S'}")),
            itemOf(ContentItemKind::video, u"v2"_s,
                js("{'id': 'v2', 'source': 'YOUTUBE', 'streamType': 'VIDEO', 'duration': 65}")),
        };
        if (withOrdinaryTrack)
            items.append(
                itemOf(ContentItemKind::track, u"t"_s, js("{'id': 't', 'source': 'TIDAL'}")));
        // The order of these three calls matters: the checks below read the sends by position, 0
        // for play-all, 1 for play-from and 2 for enqueue.
        QVERIFY(run(done(s.home->playAll(items, false))));
        QVERIFY(run(done(s.home->playFrom(items, 0, QueueFromMode::clean, std::nullopt))));
        QVERIFY(run(done(s.home->enqueueItems(items, QueuePlayMode::lastAdd, std::nullopt))));
        // The video source gets the list only if every item is a channel video. One ordinary track
        // sends the whole list, videos included, to the streamer instead.
        if (!withOrdinaryTrack) {
            QCOMPARE(s.tube.calls,
                (QStringList{u"tube playAll 2 0"_s, u"tube playFrom 2 0"_s, u"tube enqueue 2"_s}));
            QCOMPARE(s.queueSends().size(), 0);
            return;
        }
        QCOMPARE(s.tube.calls, QStringList());
        const QList<TestHttpRequest> sends = s.queueSends();
        QCOMPARE(sends.size(), 3);
        // Play-all sends whole seconds; queueing keeps the duration as it came.
        const Json playAll = sends.at(0).json().value_or(Json());
        QCOMPARE(playAll.value("playType", 0), 15);
        // PT4M5S is 4 × 60 + 5 = 245 seconds, sent as text.
        QCOMPARE(playAll["tracks"][0].value("duration", std::string()), std::string("245"));
        QCOMPARE(sends.at(1).json().value_or(Json()).value("playType", 0), 18);
        const Json queued = sends.at(2).json().value_or(Json());
        QCOMPARE(queued["tracks"][0].value("duration", std::string()), std::string("PT4M5S"));
        // The second video came with a number, and queueing leaves it a number.
        QCOMPARE(queued["tracks"][1].value("duration", 0), 65);
    }

    void anAppleMusicAlbumAsksForTheAppleMusicLogin()
    {
        HomeRig s;
        QVERIFY(s.rig.started);
        // The source is in lower case, yet it must find the entry APPLE_MUSIC. The rig's
        // currentUser hook returns no user, so that source refuses and its error has to reach the
        // caller unchanged.
        const ContentItem album
            = itemOf(ContentItemKind::album, u"a"_s, js("{'id': 'a', 'source': 'apple_music'}"));
        std::exception_ptr error;
        (void)run(done(s.home->play(album, QueuePlayMode::replace)), &error);
        QCOMPARE(appErrorKey(error), u"apple_music_login_required"_s);
        QCOMPARE(s.queueSends().size(), 0);
    }

    void artistImageFromTheItemsService_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("answer"); // "<none>": none, "<fail>": throws
        QTest::addColumn<QString>("image");
        QTest::newRow("the service's picture, trimmed")
            << u"TIDAL"_s << u"  https://t/a.jpg "_s << u"https://t/a.jpg"_s;
        QTest::newRow("a blank answer keeps the own picture")
            << u"TIDAL"_s << u"  "_s << u"https://own/p.jpg"_s;
        QTest::newRow("no answer keeps the own picture")
            << u"TIDAL"_s << u"<none>"_s << u"https://own/p.jpg"_s;
        QTest::newRow("a failing service keeps the own picture")
            << u"TIDAL"_s << u"<fail>"_s << u"https://own/p.jpg"_s;
        // The TIDAL source is ready with another picture, so getting the item's own one shows that
        // it was not used for a cloud item.
        QTest::newRow("a cloud item is not asked")
            << u"ORVIA"_s << u"https://t/a.jpg"_s << u"https://own/p.jpg"_s;
    }
    void artistImageFromTheItemsService()
    {
        QFETCH(QString, source);
        QFETCH(QString, answer);
        QFETCH(QString, image);
        HomeRig s;
        s.tidal.failImage = answer == u"<fail>";
        if (answer != u"<none>" && answer != u"<fail>")
            s.tidal.image = answer;
        ContentItem artist = itemOf(
            ContentItemKind::artist, u"a"_s, Json{{"id", "a"}, {"source", source.toStdString()}});
        // The leading space checks that the item's own picture is trimmed too when it is the
        // fallback.
        artist.imageUrl = u" https://own/p.jpg"_s;
        const auto found = run(s.home->artistImage(artist));
        QVERIFY(found);
        QCOMPARE(found->value_or(QString()), image);
    }

    void noStreamerNoQueue()
    {
        HomeRig s;
        QVERIFY(s.rig.started);
        // Replaces the connection after the home was built; the device callback hands out the new,
        // empty one on the next call.
        s.connection = DeviceConnection{};
        const ContentItem track
            = itemOf(ContentItemKind::track, u"1"_s, js("{'id': 1, 'source': 'TIDAL'}"));
        std::exception_ptr error;
        (void)run(done(s.home->play(track, QueuePlayMode::replace)), &error);
        QCOMPARE(appErrorKey(error), u"no_connected_device"_s);
        // The device is checked before the service login, so no login check runs when there is
        // nowhere to play.
        QCOMPARE(s.sessionChecks, QStringList());
    }

    // Input record and expected queue track as json text. The comparison is on the text, so key
    // order counts: an added type stands at the end.
    void queueTrackOfAnItem_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QByteArray>("sent");
        // Both `source` and the private `_isPlayable` mark are removed; the type is taken from the
        // source because the record has none.
        QTest::newRow("source removed, type from it")
            << sq("{'id': 1, 'source': 'QOBUZ', '_isPlayable': true}")
            << sq("{'id':1,'type':'QOBUZ'}");
        QTest::newRow("own type kept") << sq("{'id': 1, 'source': 'TIDAL', 'type': 'TIDAL_VIDEO'}")
                                       << sq("{'id':1,'type':'TIDAL_VIDEO'}");
        // "united" counts as one of the cloud's own sources, in lower case too, so it is removed
        // without a type in its place.
        QTest::newRow("cloud sources add no type")
            << sq("{'id': 1, 'source': 'united'}") << sq("{'id':1}");
        // The duration is in seconds and the attribute in milliseconds: 215 becomes 215000. The
        // outer duration is taken out of the record.
        QTest::newRow("Apple duration into attributes")
            << sq("{'id': 1, 'source': 'APPLE_MUSIC', 'duration': 215, 'attributes': {'name': "
                  "'x'}}")
            << sq("{'id':1,'attributes':{'name':'x','durationInMillis':215000},'type':'APPLE_MUSIC'"
                  "}");
        // A length already in the attributes wins, here 9, and the outer duration is still
        // removed.
        QTest::newRow("Apple attributes keep their own length")
            << sq("{'id': 1, 'source': 'APPLE_MUSIC', 'duration': 215, 'attributes': "
                  "{'durationInMillis': 9}}")
            << sq("{'id':1,'attributes':{'durationInMillis':9},'type':'APPLE_MUSIC'}");
        QTest::newRow("Apple unreadable duration dropped")
            << sq("{'id': 1, 'source': 'APPLE_MUSIC', 'duration': 'x', 'attributes': {}}")
            << sq("{'id':1,'attributes':{},'type':'APPLE_MUSIC'}");
    }
    void queueTrackOfAnItem()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QByteArray, sent);
        const ContentItem item
            = itemOf(ContentItemKind::track, u"1"_s, Json::parse(raw.toStdString()));
        // dump() writes no spaces, which is why the expected texts are compact.
        QCOMPARE(QByteArray::fromStdString(OrviaHomeSource::queueTrack(item).dump()), sent);
    }

    void shareLinkOfACloudPlaylist()
    {
        HomeRig s;
        QVERIFY(s.rig.started);
        // The item's id is "x" but its record says 15, and the link must use the id from the
        // record.
        ContentItem playlist = itemOf(ContentItemKind::playlist, u"x"_s,
            js("{'id': 15, 'isOrvia': true, 'thumbnail': 'https://img.invalid/t.jpg'}"));
        playlist.title = u"Mine"_s;
        // Only a path, without a host. The share request is expected to carry the record's full
        // thumbnail address instead.
        playlist.imageUrl = u"/storage/cover.jpg"_s;
        const auto link = run(s.home->shareLink(playlist));
        // Two checks: the call finished, and it produced a link.
        QVERIFY(link && *link);
        QVERIFY(link->value().startsWith(u"https://link.invalid/"_s));
        const Json sent = s.rig.lastCloudRequest().json().value_or(Json());
        QCOMPARE(
            sent["params"].value("param", std::string()), std::string("ORVIA_TOTAL/PLAYLIST/15"));
        QCOMPARE(sent.value("thumbnail", std::string()), std::string("https://img.invalid/t.jpg"));
        QCOMPARE(sent.value("title", std::string()), std::string("Mine"));

        // An item without a cloud id makes no link and sends nothing.
        s.rig.cloud.clearRequests();
        // The requests were cleared just before, so the count below covers this call alone.
        const auto none = run(s.home->shareLink(itemOf(ContentItemKind::playlist, {}, js("{}"))));
        QVERIFY(none);
        QCOMPARE(*none, std::optional<QString>());
        QCOMPARE(s.rig.cloud.requests().size(), 0);
    }

    void sharedPlaylistIsReadById()
    {
        HomeRig s;
        QVERIFY(s.rig.started);
        s.rig.cloud.playlists().push_back(js("{'id': 77, 'title': 'Shared', 'ownerName': 'Ann',"
                                             " 'thumbnail': 'https://img.invalid/s.jpg',"
                                             " 'tracks': [{'id': 1}, {'id': 2}]}"));
        const auto found = run(s.home->sharePlaylistById(u"77"_s));
        QVERIFY(found && *found);
        const ContentItem &item = **found;
        QCOMPARE(item.kind, ContentItemKind::playlist);
        QCOMPARE(item.title, u"Shared"_s);
        QCOMPARE(item.subtitle, u"Ann"_s);
        QCOMPARE(item.imageUrl, std::optional(u"https://img.invalid/s.jpg"_s));
        // The stored playlist has no source; the read adds UNITED, so the item is later recognised
        // as the cloud's own.
        QCOMPARE(memberText(item.raw, "source"), u"UNITED"_s);
        const TestHttpRequest sent = s.rig.lastCloudRequest();
        QCOMPARE(sent.path, u"/v1/member/playlist/77"_s);
        // Only the playlist itself is wanted here, so the request asks for a single track,
        // although two are stored.
        QCOMPARE(queryMismatch(
                     sent, {u"size=1"_s, u"page=0"_s, u"mediaTypes=UNITED"_s, u"isOrvia=false"_s}),
            QString());

        // An unknown id is an empty answer and not an error, unlike sortedDetailPage(), which lets
        // the failure through.
        const auto missing = run(s.home->sharePlaylistById(u"78"_s));
        QVERIFY(missing);
        QCOMPARE(*missing, std::optional<ContentItem>());
        // Playlist 77 still exists in the cloud, so the empty answer comes from the missing login
        // alone, and no request is made.
        s.signedIn = false;
        s.rig.cloud.clearRequests();
        const auto signedOut = run(s.home->sharePlaylistById(u"77"_s));
        QVERIFY(signedOut && !*signedOut);
        QCOMPARE(s.rig.cloud.requests().size(), 0);
    }

    void recentMonthFollowsTheMediaTypes()
    {
        HomeRig s;
        QVERIFY(s.rig.started);
        QStringList scopes;
        for (const QString &types : {u"MUSIC"_s, QString()}) {
            s.rig.cloud.clearRequests();
            QVERIFY(run(s.home->recentByMonthScoped(u"2026-05"_s, types)));
            QStringList sent;
            for (const TestHttpRequest &request : s.rig.cloud.requests())
                sent.append(request.query.queryItemValue(u"mediaTypes"_s));
            // Leaves each distinct scope once. A result of exactly "MUSIC" therefore means that
            // all requests of the load carried it.
            sent.removeDuplicates();
            scopes.append(sent.join(u';'));
        }
        QCOMPARE(scopes.first(), u"MUSIC"_s);
        // Blank media types must ask for another scope than MUSIC; which one is left open here.
        QVERIFY(scopes.last() != scopes.first());
    }

    void recentRowsAreDeletedThroughTheAllMediaSections()
    {
        HomeRig s;
        QVERIFY(s.rig.started);
        const QString path = u"orvia|recent|album||YOUTUBE"_s;
        QVERIFY(OrviaHomeSource::isDeletableRecentPath(path));
        // Three rows with numeric ids 1 to 3. Deleting "2", given as text, must leave two of them,
        // and deleting all must empty the section.
        for (int i = 1; i <= 3; ++i)
            s.rig.cloud.recent(u"album"_s).push_back(Json{{"id", i}, {"title", "A"}});
        QCOMPARE(run(s.home->deleteRecent({.path = path}, {u"2"_s})), std::optional(true));
        QCOMPARE(s.rig.cloud.recent(u"album"_s).size(), std::size_t(2));
        QCOMPARE(run(s.home->deleteAllRecent({.path = path})), std::optional(true));
        QVERIFY(s.rig.cloud.recent(u"album"_s).empty());
    }

    void homePlaylistsCarryTrackCountHints()
    {
        HomeRig s;
        QVERIFY(s.rig.started);
        s.rig.cloud.playlists().push_back(js("{'id': 31, 'title': 'Mine', 'trackCount': 2}"));
        QStringList hinted;
        // The function gets its own copy of the list and returns it changed, so the count of 5 has
        // to come from the returned list and not from the stored 2.
        s.hints = [&hinted](QList<ContentItem> items) {
            for (ContentItem &item : items) {
                hinted.append(item.id);
                item.raw["trackCount"] = 5;
            }
            return items;
        };
        const auto page = run(s.home->viewAllPage({.path = u"home_my_playlist"_s}, 10, 0));
        QVERIFY(page);
        QVERIFY(!page->items.isEmpty());
        // Each item on the page went through the hints exactly once.
        QCOMPARE(hinted.size(), page->items.size());
        QCOMPARE(page->items.first().raw.value("trackCount", 0), 5);
    }

private:
    // Reduces a module list to its titles in order for the comparison of shared loads. It is a
    // plain private function and not a slot, so Qt Test does not run it.
    static QStringList moduleTitlesOf(const QList<ContentModule> &modules)
    {
        QStringList titles;
        for (const ContentModule &module : modules)
            titles.append(module.title);
        return titles;
    }
};

} // namespace orvia::test

using orvia::test::OrviaHomeTest;
// Registered outside the namespace, hence the using line above. The class with Q_OBJECT is defined
// in a source file, so the generated moc code has to be included after it, or its meta-object
// would be missing at link time.
ORVIA_TEST(OrviaHomeTest)
#include "orvia_home_test.moc"
