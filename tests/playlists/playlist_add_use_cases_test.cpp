/*
 * Runs the playlist use cases through the app's own HTTP client against a fake cloud on a real TLS
 * socket, and compares both the returned items and the exact requests the cloud received. Each
 * test builds a fresh rig holding the clock, the cloud, the client, the signed-in member and a
 * scripted streaming-service side that notes how it was called. The rig's run() waits for a task
 * and turns its result or its error into an Outcome, so a test can check failures without catching
 * exceptions. Tests usually seed a playlist first, which also clears the request log, and then
 * compare what was sent afterwards. The last tests check the track count hints directly, with a
 * fake clock and no cloud.
 */
#include "captured_log.h"
#include "core/app_error.h"
#include "core/env.h"
#include "core/lenient_json.h"
#include "fake_clock.h"
#include "fakes/fake_cloud.h"
#include "fakes/test_ca.h"
#include "playlist_test_support.h"
#include "services/cloud/cloud_services.h"
#include "services/dio_services.h"
#include "services/http/device_security_context.h"
#include "services/http/orvia_http_dio.h"
#include "services/network_log/network_log.h"
#include "test_registry.h"
#include "test_time_scale.h"
#include "usecases/playlist/playlist_add_use_cases.h"
#include "usecases/playlist/playlist_service_sync.h"

#include <QTcpServer>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::playlists {

namespace {
namespace ORVIA_UNIT {

// A task's value, or the key (or text) of what it threw.
template<class T>
struct Outcome
{
    // Set when the task succeeded, whatever it returned: an optional holding false is an answer,
    // while nullopt means that the task threw and that `error` tells why.
    std::optional<T> value;
    QString error;
};

// The AppError handler comes first so that the stable key is reported, such as login_required.
// Another std::exception gives its what() text, which the test of a refused connection searches
// for the word "refused".
template<class T>
QCoro::Task<Outcome<T>> outcomeOf(QCoro::Task<T> task)
{
    try {
        T value = co_await std::move(task);
        co_return Outcome<T>{.value = std::move(value), .error = {}};
    } catch (const AppError &error) {
        co_return Outcome<T>{.value = std::nullopt, .error = error.key()};
    } catch (const std::exception &error) {
        co_return Outcome<T>{.value = std::nullopt, .error = QString::fromUtf8(error.what())};
    }
}

// A task without a result has nothing to store, so success is written as true. Only an AppError
// becomes an outcome here; other exceptions are not caught.
QCoro::Task<Outcome<bool>> doneOf(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
        co_return Outcome<bool>{.value = true, .error = {}};
    } catch (const AppError &error) {
        co_return Outcome<bool>{.value = std::nullopt, .error = error.key()};
    }
}

// The streaming-service side as a script: what it answers is set by the test, what it was
// asked is written to `calls`. Answers are copies: a task moves from what it returns.
class ScriptedServiceSync final : public PlaylistServiceSync
{
public:
    QCoro::Task<bool> syncEnabled() override
    {
        // Even the question whether syncing is on is noted, so a test can tell "asked and off"
        // from "never asked".
        calls.append(u"syncEnabled"_s);
        co_return enabled;
    }
    QCoro::Task<std::optional<ServicePlaylistLink>> createMirror(
        QString type, QString title, QString intro, QList<ContentItem> tracks) override
    {
        // The call is noted before the failure below, so the log shows an attempt even when it
        // throws. The count comes from a second arg(), which fills the one place the first left
        // over.
        calls.append(u"create %1 %2 %3 %4"_s.arg(type, title, intro).arg(tracks.size()));
        // Thrown inside a coroutine, the error is kept in the task and reaches the caller when it
        // awaits that task, not at the call itself.
        if (mirrorFails)
            throw AppError(u"tidal_login_required"_s);
        co_return std::optional<ServicePlaylistLink>(link);
    }
    QCoro::Task<std::optional<QString>> editMirror(QString type, QString clientKey, QString title,
        QString intro, std::optional<QString> storedLastUpdate, QList<ContentItem> added,
        QList<ContentItem> tracks) override
    {
        // For example "edit TIDAL svc-1 New intro 2026-01-02 1 2" means the title "New", the intro
        // "intro", the stored time, one added track and two tracks in all. A playlist without a
        // stored time shows "-" in that place.
        calls.append(u"edit %1 %2 %3 %4 %5 %6 %7"_s
                         .arg(type, clientKey, title, intro, storedLastUpdate.value_or(u"-"_s))
                         .arg(added.size())
                         .arg(tracks.size()));
        co_return std::optional<QString>(editedLastUpdate);
    }
    QCoro::Task<> deleteMirrors(QList<ContentItem> playlists) override
    {
        // Notes how many playlists were handed over, not which ones, so a test tells the calls
        // apart by their number.
        calls.append(u"delete %1"_s.arg(playlists.size()));
        co_return;
    }
    QCoro::Task<std::optional<ContentItem>> saveOwnServicePlaylist(
        ContentItem playlist, QString title, QString intro, QList<ContentItem> tracks) override
    {
        // Not one of the member's own service playlists: nobody is asked, nothing is noted.
        if (ownSaved)
            calls.append(u"own %1 %2 %3 %4"_s.arg(playlist.id, title, intro).arg(tracks.size()));
        // An empty ownSaved is the answer "not mine", after which the use case goes on with its
        // usual way of saving.
        co_return std::optional<ContentItem>(ownSaved);
    }
    QCoro::Task<QList<ContentItem>> fetchPlaylistTracks(ContentItem playlist) override
    {
        calls.append(u"tracks "_s + playlist.id);
        co_return QList<ContentItem>(loaded);
    }
    bool lastTrackLoadComplete() const override { return complete; }

    bool enabled = false;
    bool mirrorFails = false;
    std::optional<ServicePlaylistLink> link;
    std::optional<QString> editedLastUpdate;
    std::optional<ContentItem> ownSaved;
    QList<ContentItem> loaded;
    bool complete = true;
    QStringList calls;
};

// The id is written into the raw JSON as well as the item, because the saving tests look for it in
// what the cloud stored. The source marks the track as belonging to one particular service, which
// matters when it is added to another service's playlist.
ContentItem tidalTrack(const QString &id, const std::optional<QString> &image = std::nullopt)
{
    ContentItem track = trackOf(id, "{'source':'TIDAL'}", u"Song "_s + id, u"Singer"_s, image);
    track.raw["id"] = toStd(id);
    return track;
}

// The use case over the fake cloud (TLS, its test CA) and the app's own client, signed in as
// Mina, connected to a streamer at 10.0.0.5 whose device id is AA:BB.
struct PlaylistRig
{
    // Without withSync the use cases get a null service side, so the plain tests talk to the cloud
    // alone.
    explicit PlaylistRig(bool withSync = false)
    {
        // Only remembered here, because QVERIFY works by returning from the test function and is
        // of no use in a constructor. Tests check `started` first.
        started = cloud.start();
        // The client is given the certificate of the test CA, without which the TLS connection to
        // the fake cloud would not be accepted.
        dio.init(clock, networkLog, DeviceSecurityContext({cloud.caCertificate()}, {}));
        configureCloudServices(
            services, CloudBases::of(Env(BuildType::Production, cloud.origin())));
        mina = &cloud.addAccount(u"mina@example.invalid"_s, u"Mina"_s, u"pw-Mina-1"_s);
        // A copy of the account's details, so a test can sign the member out or blank the token
        // without touching the account on the cloud.
        user = OrviaUser{.accessToken = mina->token,
            .email = mina->email,
            .userName = mina->name,
            .orviaId = QString::number(mina->id)};
        connection.ip = u"10.0.0.5"_s;
        connection.deviceId = u"AA:BB"_s;
        // The member and the device are read through functions at the time of use. A test may
        // therefore change `user` or `connection` after the rig is built, and the next call sees
        // the new state.
        add = std::make_unique<PlaylistAddUseCases>(
            PlaylistAddUseCases::Inputs{.playlists = services.orviaPlaylist,
                .favorites = services.orviaFavorite,
                .clock = clock,
                .member = [this] { return user; },
                .device = [this] { return connection; },
                .serviceSync = withSync ? &sync : nullptr});
    }

    ~PlaylistRig()
    {
        // The use cases go first, while the client, the clock and the service side they refer to
        // still exist. Then the client is closed, and the clock is settled last.
        add.reset();
        if (const auto client = dio.client())
            client->close();
        clock.settle();
    }

    // The functions given to the use cases hold `this`, so a copy of the rig would go on reading
    // the members of the first one. Deleting the copy operations also leaves the rig without a
    // move.
    PlaylistRig(const PlaylistRig &) = delete;
    PlaylistRig &operator=(const PlaylistRig &) = delete;

    template<class T>
    Outcome<T> run(QCoro::Task<T> task)
    {
        // The clock is settled after the task has ended and before the caller looks at the
        // outcome, so checks made afterwards see a settled state.
        Outcome<T> outcome = QCoro::waitFor(outcomeOf(std::move(task)));
        clock.settle();
        return outcome;
    }
    // A Task<> fits the template as well, but the overload that is no template is preferred. That
    // is needed, since an Outcome<void> would have to hold a std::optional<void>, which does not
    // exist.
    Outcome<bool> run(QCoro::Task<> task)
    {
        Outcome<bool> outcome = QCoro::waitFor(doneOf(std::move(task)));
        clock.settle();
        return outcome;
    }

    // Each request as "<method> <path>", in order.
    [[nodiscard]] QStringList sent() const
    {
        QStringList lines;
        // The query is not part of a line; tests that care about it read it from the request
        // itself.
        for (const TestHttpRequest &request : cloud.requests())
            lines.append(QString::fromLatin1(request.method) + u' ' + request.path);
        return lines;
    }
    // Counts whole lines that are equal, so "POST /v1/member/playlist" does not include the
    // requests to its /copy path.
    [[nodiscard]] int count(const QString &line) const { return int(sent().count(line)); }
    [[nodiscard]] QString listPath() const
    {
        // Needs a signed-in member: the id is taken from `user`, which must not have been reset.
        return u"/v1/member/playlist/member/"_s + user->orviaId;
    }

    // A playlist of Mina's on the cloud, as the cloud lists it.
    ContentItem seeded(const QByteArray &record)
    {
        // The record goes straight into the cloud's storage and is then read back through the use
        // case, so the test holds the item just as the app would see it. The record needs a
        // numeric id, by which it is found again.
        cloud.playlists().push_back(js(record));
        const auto listed = run(add->fetchAllPlaylists(0, 100, false));
        // Drops the listing just made, so that sent() starts with the first request of the test
        // itself.
        cloud.clearRequests();
        const QString id = QString::number(js(record).value("id", qint64(0)));
        for (const ContentItem &item : listed.value.value_or(QList<ContentItem>())) {
            if (memberText(item.raw, "id") == id)
                return item;
        }
        // A missing record means that the setup is broken. The process ends here, since no item
        // could be returned and the test would have nothing to work on.
        qFatal("the seeded playlist is not listed");
    }
    [[nodiscard]] Json stored(qint64 id)
    {
        // Returns a copy of what the cloud holds now, or an empty Json when no playlist has the
        // id. Take it again after a change; an earlier copy does not follow.
        for (const Json &playlist : cloud.playlists()) {
            if (playlist.value("id", qint64(-1)) == id)
                return playlist;
        }
        return Json();
    }

    // First: installed as the app-wide clock before anything reads it.
    FakeClock clock;
    CapturedLog log;
    NetworkLog networkLog;
    TestCa ca;
    // Members are built in this order and destroyed in reverse. The cloud takes the address of the
    // CA and the services take the client, so each must stay below what it uses.
    FakeCloud cloud{&ca};
    OrviaHttpDio dio;
    DioServices services{dio, Env::current()};
    FakeCloud::Account *mina = nullptr;
    std::optional<OrviaUser> user;
    DeviceConnection connection;
    ScriptedServiceSync sync;
    std::unique_ptr<PlaylistAddUseCases> add;
    bool started = false;
};

} // namespace ORVIA_UNIT
} // namespace

class PlaylistAddUseCasesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signedOutSendsNothing()
    {
        using namespace ORVIA_UNIT;
        PlaylistRig rig;
        QVERIFY(rig.started);
        rig.user.reset();
        // The playlist has a valid id and client key, so the missing member is the only reason for
        // the calls to fail.
        const ContentItem playlist = playlistOf(u"1"_s, "{'id':1,'clientKey':'k'}");
        const ContentItem track = tidalTrack(u"t1"_s);

        // Reading answers with an empty value when nobody is signed in, whereas writing fails with
        // login_required. The same split shows below between fetchPlaylistThumbup and
        // setPlaylistThumbup.
        QCOMPARE(rig.run(rig.add->fetchAllPlaylists()).value, std::optional(QList<ContentItem>()));
        QCOMPARE(rig.run(rig.add->submitPlaylist({.tracks = {track}, .title = u"x"_s})).error,
            u"login_required"_s);
        QCOMPARE(rig.run(rig.add->deletePlaylists({playlist})).error, u"login_required"_s);
        QCOMPARE(rig.run(rig.add->deletePlaylist(playlist)).error, u"login_required"_s);
        QCOMPARE(rig.run(rig.add->removePlaylistTrack(0, playlist, {track}, track)).error,
            u"login_required"_s);
        QCOMPARE(rig.run(rig.add->setPlaylistThumbup(playlist, true)).error, u"login_required"_s);
        QCOMPARE(rig.run(rig.add->fetchPlaylistThumbup(playlist)).value, std::optional(false));
        // A member with an id but an empty access token counts as signed out too.
        rig.user = OrviaUser{.accessToken = QString(), .orviaId = u"1"_s};
        QCOMPARE(rig.run(rig.add->fetchAllPlaylists()).value, std::optional(QList<ContentItem>()));
        // Checked last, so it covers every call above.
        QCOMPARE(rig.sent(), QStringList());
    }

    void listsTheMembersPlaylistsWithPictures()
    {
        using namespace ORVIA_UNIT;
        PlaylistRig rig;
        QVERIFY(rig.started);
        rig.cloud.playlists().push_back(
            js("{'id':201,'title':'A','clientKey':'k1','type':'TIDAL',"
               "'trackCount':2,'thumbnailUrl':'/v1/albumarts/1a/x/0'}"));
        // Called without arguments on purpose: the query checked below is made of the defaults,
        // page 0 with 100 entries and no filter by media type.
        const auto listed = rig.run(rig.add->fetchAllPlaylists());
        QVERIFY(listed.value);
        QCOMPARE(listed.value->size(), 1);
        const ContentItem &item = listed.value->first();
        QCOMPARE(item.kind, ContentItemKind::playlist);
        // The record has a type but no source; the source of the item is filled in from it.
        QCOMPARE(memberText(item.raw, "source"), u"TIDAL"_s);
        // The cloud stores a bare album art path, and the listing completes it with the address of
        // the connected streamer.
        QCOMPARE(item.imageUrl, std::optional(u"http://10.0.0.5:8000/v1/albumarts/1a/x/0"_s));
        const TestHttpRequest request = rig.cloud.requests().first();
        QCOMPARE(request.path, rig.listPath());
        QCOMPARE(request.query.queryItemValue(u"sortType"_s), u"PLAYLIST_RECENT"_s);
        QCOMPARE(request.query.queryItemValue(u"page"_s), u"0"_s);
        QCOMPARE(request.query.queryItemValue(u"size"_s), u"100"_s);
        QVERIFY(!request.query.hasQueryItem(u"mediaTypes"_s));
    }

    void savesANewPlaylistOnceWithItsTracks()
    {
        using namespace ORVIA_UNIT;
        PlaylistRig rig;
        QVERIFY(rig.started);
        const ContentItem first
            = tidalTrack(u"t1"_s, u"http://10.0.0.9:8000/v1/albumarts/1a/t1/0?w=300"_s);
        // The third track repeats the first, so two are stored. The cover comes from the first
        // track, whose address names another host and carries a query; both are cut off before the
        // path is kept.
        const QList<ContentItem> tracks{first, tidalTrack(u"t2"_s), tidalTrack(u"t1"_s)};
        // Designated initialisers must follow the order in which the members are declared, so keep
        // this order when adding one. Only `added` is filled here, and for a new playlist that is
        // enough to give it its tracks.
        const auto saved = rig.run(rig.add->submitPlaylist({.intro = u"hi"_s,
            .added = tracks,
            .share = u"ALL"_s,
            .type = u"TIDAL"_s,
            .tags = {u"late"_s},
            .title = u"Mix"_s}));
        QVERIFY2(saved.value, qPrintable(saved.error));

        QCOMPARE(rig.cloud.playlists().size(), size_t(1));
        const Json stored = rig.cloud.playlists()[0];
        const qint64 id = stored.value("id", qint64(0));
        // The client key of a new playlist is the current time in milliseconds. The fake clock has
        // not been advanced since the save, so the same value can be read again here.
        const QString clientKey = QString::number(rig.clock.nowMSecsSinceEpoch());
        QCOMPARE(fromStd(stored.value("clientKey", std::string())), clientKey);
        QCOMPARE(dumped(stored["tags"]), canonical("['late']"));
        QCOMPARE(stored["tracks"].size(), size_t(2));
        // Sort numbers run from the top down: the first of two tracks carries 2.
        QCOMPARE(dumped(stored["tracks"][0]["sort"]), u"2"_s);
        QCOMPARE(dumped(stored["tracks"][1]["clientKey"]), u"\"t2\""_s);
        // The cover kept for every device: the art's path, sent once more as the thumbnail.
        QCOMPARE(fromStd(stored.value("thumbnailUrl", std::string())), u"/v1/albumarts/1a/t1/0"_s);
        QCOMPARE(rig.sent(),
            (QStringList{
                u"POST /v1/member/playlist"_s, u"PUT /v1/member/playlist/%1/thumbnail"_s.arg(id)}));

        QCOMPARE(saved.value->id, clientKey);
        QCOMPARE(saved.value->title, u"Mix"_s);
        // The returned item has the cover as it was stored, a bare path, and not yet completed
        // with the streamer's address as a listed item would be.
        QCOMPARE(saved.value->imageUrl, std::optional(u"/v1/albumarts/1a/t1/0"_s));
        QCOMPARE(saved.value->raw.value("id", qint64(0)), id);
        QCOMPARE(saved.value->raw.value("trackCount", 0), 2);
        QCOMPARE(memberText(saved.value->raw, "source"), u"TIDAL"_s);
        // The result describes the playlist with its count; the track list itself is left out of
        // it.
        QVERIFY(!saved.value->raw.contains("tracks"));

        // The cloud lists it without a count for a while: the hint says 2.
        const auto listed = rig.run(rig.add->fetchAllPlaylists());
        const QList<ContentItem> hinted = rig.add->applyTrackCountHints(listed.value.value());
        QCOMPARE(hinted.first().raw.value("trackCount", 0), 2);
        QCOMPARE(hinted.first().subtitle, u"2 Songs"_s);
    }

    void aNewEmptyPlaylistHasNoTracksAndNoCover()
    {
        using namespace ORVIA_UNIT;
        PlaylistRig rig;
        QVERIFY(rig.started);
        const auto saved = rig.run(
            rig.add->submitPlaylist({.share = u"ALL"_s, .type = u"UNITED"_s, .title = u"E"_s}));
        QVERIFY2(saved.value, qPrintable(saved.error));
        // The body is looked at as it was sent, because the cloud's stored record could not show
        // whether a member was absent or merely empty.
        const Json body = rig.cloud.requests().first().json().value()["playlist"];
        QVERIFY(!body.contains("tracks"));
        QVERIFY(!body.contains("thumbnail"));
        QCOMPARE(dumped(body["thumbnailUrl"]), u"\"\""_s);
        // The fallback is -1, so a missing count cannot pass for the expected 0.
        QCOMPARE(saved.value->raw.value("trackCount", -1), 0);
        QVERIFY(!saved.value->imageUrl);
        QCOMPARE(rig.sent(), QStringList{u"POST /v1/member/playlist"_s});
    }

    void savesAnEditedPlaylistInPlace()
    {
        using namespace ORVIA_UNIT;
        PlaylistRig rig;
        QVERIFY(rig.started);
        const ContentItem existing
            = rig.seeded("{'id':300,'clientKey':'svc-1','type':'TIDAL','title':'Old','comment':'',"
                         "'thumbnailUrl':'https://img.example/old.jpg','tracks':[]}");
        const QList<ContentItem> tracks{tidalTrack(u"t1"_s), tidalTrack(u"t2"_s)};
        // `tracks` is the complete new list and `added` names the part of it that is new. An edit
        // with tracks replaces the whole list in one bulk request, after which the cover is sent
        // on its own.
        const auto saved = rig.run(rig.add->submitPlaylist({.existing = existing,
            .intro = u"new intro"_s,
            .added = {tracks.last()},
            .tracks = tracks,
            .share = u"FRIEND"_s,
            .type = u"TIDAL"_s,
            .title = u"Renamed"_s}));
        QVERIFY2(saved.value, qPrintable(saved.error));
        QCOMPARE(rig.sent(),
            (QStringList{u"PUT /v1/member/playlist/replace/bulk"_s,
                u"PUT /v1/member/playlist/300/thumbnail"_s}));
        const Json stored = rig.stored(300);
        QCOMPARE(fromStd(stored.value("title", std::string())), u"Renamed"_s);
        // The client key survives the edit, even though the title and the share setting change.
        QCOMPARE(fromStd(stored.value("clientKey", std::string())), u"svc-1"_s);
        QCOMPARE(fromStd(stored.value("share", std::string())), u"FRIEND"_s);
        QCOMPARE(stored["tracks"].size(), size_t(2));
        // No track has a picture: the old cover stays.
        QCOMPARE(
            fromStd(stored.value("thumbnailUrl", std::string())), u"https://img.example/old.jpg"_s);
        QCOMPARE(saved.value->id, u"svc-1"_s);

        // Every track taken out: the metadata alone, not an empty track list.
        rig.cloud.clearRequests();
        // Neither `added` nor `tracks` is given, which for an existing playlist means an empty
        // list. The first request is then the plain metadata one instead of the bulk replacement.
        const auto emptied = rig.run(rig.add->submitPlaylist(
            {.existing = existing, .share = u"ALL"_s, .type = u"TIDAL"_s, .title = u"Renamed"_s}));
        QVERIFY2(emptied.value, qPrintable(emptied.error));
        QCOMPARE(rig.sent().first(), u"PUT /v1/member/playlist"_s);
        QCOMPARE(emptied.value->raw.value("trackCount", -1), 0);
    }

    void anotherServicesTracksGoIntoAMixedCopy()
    {
        using namespace ORVIA_UNIT;
        PlaylistRig rig;
        QVERIFY(rig.started);
        const ContentItem qobuz = rig.seeded(
            "{'id':400,'clientKey':'q-1','type':'QOBUZ','title':'Q','tracks':[{'id':1}]}");
        const ContentItem added = tidalTrack(u"t9"_s);
        // Adding a Tidal track to a Qobuz playlist would mix services, so the change goes into a
        // copy of type UNITED. The list is read before and after the copy is made, then the copy
        // gets its metadata and its tracks.
        const auto saved = rig.run(rig.add->submitPlaylist({.existing = qobuz,
            .added = {added},
            .tracks = {added},
            .share = u"ALL"_s,
            .type = u"TIDAL"_s,
            .title = u"Q"_s}));
        QVERIFY2(saved.value, qPrintable(saved.error));
        const QString listPath = rig.listPath();
        QCOMPARE(rig.sent(),
            (QStringList{u"GET "_s + listPath, u"POST /v1/member/playlist/copy"_s,
                u"GET "_s + listPath, u"PUT /v1/member/playlist"_s,
                u"PUT /v1/member/playlist/replace/bulk"_s}));
        const qint64 copyId = saved.value->raw.value("id", qint64(0));
        // The result must be the copy and not playlist 400, which keeps its type and its single
        // track as checked below.
        QVERIFY(copyId != 400);
        QCOMPARE(memberText(saved.value->raw, "type"), u"UNITED"_s);
        QCOMPARE(fromStd(rig.stored(copyId).value("type", std::string())), u"UNITED"_s);
        QCOMPARE(rig.stored(copyId)["tracks"].size(), size_t(1));
        QCOMPARE(fromStd(rig.stored(400).value("type", std::string())), u"QOBUZ"_s);
        QCOMPARE(rig.stored(400)["tracks"].size(), size_t(1));

        // Reordering without additions never copies.
        rig.cloud.clearRequests();
        // The list still holds a Tidal track, but `added` is empty. The decision to copy follows
        // from additions, not from the tracks in the list, and the type passed in does not replace
        // QOBUZ either.
        const auto reordered = rig.run(rig.add->submitPlaylist({.existing = qobuz,
            .tracks = {added},
            .share = u"ALL"_s,
            .type = u"TIDAL"_s,
            .title = u"Q"_s}));
        QVERIFY2(reordered.value, qPrintable(reordered.error));
        QCOMPARE(rig.count(u"POST /v1/member/playlist/copy"_s), 0);
        QCOMPARE(memberText(reordered.value->raw, "type"), u"QOBUZ"_s);
    }

    void aCreationIsSentAgainOnlyWhenItCannotHaveBeenStored_data()
    {
        // `failures` is the number of creations the cloud fails, with `status` and `body` as its
        // answer, and `stored` tells whether it keeps the playlist all the same. The next three
        // columns are the expected numbers of POSTs, of list reads and of playlists on the cloud
        // at the end. An error of "*" accepts any text.
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("posts");
        QTest::addColumn<int>("lookups");
        QTest::addColumn<int>("playlists");
        QTest::addColumn<QString>("error");

        const QByteArray cloudError = "{\"code\":\"500\",\"message\":\"busy\"}";
        QTest::addRow("a 5xx without a body is sent again")
            << 1 << 503 << QByteArray() << false << 2 << 0 << 1 << QString();
        // The cloud's own error leaves open whether the playlist was kept, so the list is read
        // before anything is sent again. It is not there, which makes two POSTs and one lookup; in
        // the row after this it is there, and one POST is enough.
        QTest::addRow("a 5xx with the cloud's error is looked for, then sent again")
            << 1 << 500 << cloudError << false << 2 << 1 << 1 << QString();
        QTest::addRow("stored before its 5xx: found, not sent again")
            << 1 << 500 << cloudError << true << 1 << 1 << 1 << QString();
        // Three failures use up the three attempts, so nothing is stored and the last error is
        // passed on.
        QTest::addRow("three 5xx without a body: three attempts")
            << 3 << 503 << QByteArray() << false << 3 << 0 << 0 << u"*"_s;
        QTest::addRow("a reply without an id: found by the client key")
            << 1 << 200 << QByteArray("{}") << true << 1 << 1 << 1 << QString();
        // The cloud answered with success, so the creation is not repeated even though the lookup
        // finds nothing. The save ends with an error instead.
        QTest::addRow("a reply without an id, and nothing stored")
            << 1 << 200 << QByteArray("{}") << false << 1 << 1 << 0
            << u"playlist_not_found_after_create"_s;
    }
    void aCreationIsSentAgainOnlyWhenItCannotHaveBeenStored()
    {
        using namespace ORVIA_UNIT;
        QFETCH(int, failures);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, stored);
        QFETCH(int, posts);
        QFETCH(int, lookups);
        QFETCH(int, playlists);
        QFETCH(QString, error);

        PlaylistRig rig;
        QVERIFY(rig.started);
        rig.cloud.failCreates(failures, status, body, stored);
        const auto saved = rig.run(rig.add->submitPlaylist({.tracks = {tidalTrack(u"t1"_s)},
            .share = u"ALL"_s,
            .type = u"TIDAL"_s,
            .title = u"R"_s}));
        // The numbers are checked before the outcome, so a wrong count of requests is reported
        // even when the save failed as well.
        QCOMPARE(rig.count(u"POST /v1/member/playlist"_s), posts);
        QCOMPARE(rig.count(u"GET "_s + rig.listPath()), lookups);
        QCOMPARE(int(rig.cloud.playlists().size()), playlists);
        if (error.isEmpty()) {
            QVERIFY2(saved.value, qPrintable(saved.error));
            // The two fallbacks differ, 0 and -1, so two missing ids cannot count as equal.
            QCOMPARE(saved.value->raw.value("id", qint64(0)),
                rig.cloud.playlists()[0].value("id", qint64(-1)));
        } else {
            QVERIFY(!saved.value);
            QVERIFY2(error == u"*"_s || saved.error == error, qPrintable(saved.error));
        }
    }

    void aTimeOutAfterTheCloudStoredItMakesNoDuplicate()
    {
        using namespace ORVIA_UNIT;
        PlaylistRig rig;
        QVERIFY(rig.started);
        // Status 0 makes the cloud keep the playlist and send no answer.
        rig.cloud.failCreates(1, 0, {}, true);
        // The task starts at the call and is held here unfinished. It has to be under way while
        // the test moves the clock, so run() is used only at the end.
        auto saving = rig.add->submitPlaylist({.tracks = {tidalTrack(u"t1"_s)},
            .share = u"ALL"_s,
            .type = u"TIDAL"_s,
            .title = u"T"_s});
        // The cloud has it (a real socket: its time, not the clock's).
        QVERIFY(
            QTest::qWaitFor([&rig] { return !rig.cloud.requests().isEmpty(); }, scaledMs(5000)));
        QCOMPARE(rig.cloud.playlists().size(), size_t(1));
        // The answer never comes: the client gives up after its 60 s.
        rig.clock.advance(60'001);
        const auto saved = rig.run(std::move(saving));
        QVERIFY2(saved.value, qPrintable(saved.error));
        // The time-out leaves the outcome open, so the list is read and the stored playlist is
        // found there. A second POST would have made a duplicate.
        QCOMPARE(
            rig.sent(), (QStringList{u"POST /v1/member/playlist"_s, u"GET "_s + rig.listPath()}));
        QCOMPARE(rig.cloud.playlists().size(), size_t(1));
        QCOMPARE(saved.value->raw.value("id", qint64(0)),
            rig.cloud.playlists()[0].value("id", qint64(-1)));
    }

    void aRefusedCreationIsSentAgainWithoutLooking()
    {
        using namespace ORVIA_UNIT;
        PlaylistRig rig;
        QVERIFY(rig.started);
        // A port nobody listens on: every creation is refused; the list stays on the cloud.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const QString closed = u"https://127.0.0.1:%1"_s.arg(probe.serverPort());
        probe.close();
        rig.services.orviaPlaylist.setBases(CloudBases::of(Env(BuildType::Production, closed)));
        const auto saved = rig.run(rig.add->submitPlaylist({.tracks = {tidalTrack(u"t1"_s)},
            .share = u"ALL"_s,
            .type = u"TIDAL"_s,
            .title = u"T"_s}));
        QVERIFY(!saved.value);
        QVERIFY2(saved.error.contains(u"refused"_s, Qt::CaseInsensitive), qPrintable(saved.error));
        // The fake cloud notes nothing at all: neither a creation nor a lookup has reached it.
        QCOMPARE(rig.sent(), QStringList());
    }

    void takingATrackOutMovesTheCover_data()
    {
        // `index` is the position of the track taken out and `removed` its id. `count` and `cover`
        // are the values expected afterwards, and `pushed` tells whether the new cover is also
        // sent by a thumbnail request of its own.
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("cover");
        QTest::addColumn<bool>("pushed");

        const QString old = u"/v1/albumarts/1a/a/0"_s;
        // Taking out "a" leaves "c" in front, whose picture differs from the stored one, so the
        // cover changes and is pushed. In the next row "b" comes to the front without a picture,
        // and the old cover stays although "c" has one.
        QTest::addRow("the first track's cover moves to the next")
            << 0 << QStringList{u"a"_s, u"c"_s} << u"a"_s << 1 << u"https://img.example/c.jpg"_s
            << true;
        QTest::addRow("a next track without a picture keeps the cover")
            << 0 << QStringList{u"a"_s, u"b"_s, u"c"_s} << u"a"_s << 2 << old << false;
        QTest::addRow("a later track leaves the cover")
            << 2 << QStringList{u"a"_s, u"b"_s, u"c"_s} << u"c"_s << 2 << old << false;
        // With no track left the count is 0 and the cover is emptied through the metadata request
        // alone.
        QTest::addRow("the only track: no count, no cover")
            << 0 << QStringList{u"a"_s} << u"a"_s << 0 << QString() << false;
    }
    void takingATrackOutMovesTheCover()
    {
        using namespace ORVIA_UNIT;
        QFETCH(int, index);
        QFETCH(QStringList, ids);
        QFETCH(QString, removed);
        QFETCH(int, count);
        QFETCH(QString, cover);
        QFETCH(bool, pushed);

        PlaylistRig rig;
        QVERIFY(rig.started);
        const std::map<QString, std::optional<QString>> pictures{
            {u"a"_s, u"http://10.0.0.5:8000/v1/albumarts/1a/a/0"_s}, {u"b"_s, std::nullopt},
            {u"c"_s, u"https://img.example/c.jpg"_s}};
        // The tags are untidy on purpose: ' x ' has to be trimmed and the empty one dropped, so
        // that ['x'] is written back.
        Json stored = js("{'id':600,'clientKey':'k6','type':'TIDAL','title':'P','share':'ALL',"
                         "'thumbnailUrl':'/v1/albumarts/1a/a/0','tags':[' x ','']}");
        stored["trackCount"] = ids.size();
        Json storedTracks = Json::array();
        QList<ContentItem> tracks;
        for (qsizetype i = 0; i < ids.size(); ++i) {
            ContentItem track = tidalTrack(ids.at(i), pictures.at(ids.at(i)));
            // Ids run from 700 upwards and the same raw JSON goes to the cloud and to the local
            // list, so both sides describe the same tracks.
            track.raw["id"] = 700 + i;
            track.raw["clientKey"] = toStd(ids.at(i));
            tracks.append(track);
            storedTracks.push_back(track.raw);
        }
        stored["tracks"] = storedTracks;
        const ContentItem playlist = rig.seeded(QByteArray::fromStdString(stored.dump()));
        const ContentItem gone = tracks.at(ids.indexOf(removed));

        const auto updated = rig.run(rig.add->removePlaylistTrack(index, playlist, tracks, gone));
        QVERIFY2(updated.value, qPrintable(updated.error));
        // The track goes first and the metadata second, which is why the metadata body is read
        // from request 1 further down.
        QStringList expected{u"PUT /v1/member/playlist/track"_s, u"PUT /v1/member/playlist"_s};
        if (pushed)
            expected.append(u"PUT /v1/member/playlist/600/thumbnail"_s);
        QCOMPARE(rig.sent(), expected);
        QCOMPARE(int(rig.stored(600)["tracks"].size()), int(ids.size()) - 1);
        const Json written = rig.cloud.requests().at(1).json().value()["playlist"];
        QCOMPARE(written.value("trackCount", -1), count);
        QCOMPARE(fromStd(written.value("thumbnailUrl", std::string())), cover);
        QCOMPARE(dumped(written["tags"]), canonical("['x']"));
        QCOMPARE(updated.value->raw.value("trackCount", -1), count);
        QCOMPARE(memberText(updated.value->raw, "thumbnail"), cover);
        QVERIFY(!updated.value->raw.contains("tracks"));
        // The item is made by hand with a count of 9, more than any count this test can have
        // remembered.
        const QList<ContentItem> hinted
            = rig.add->applyTrackCountHints({playlistOf(u"600"_s, "{'id':600,'trackCount':9}")});
        // A listed count above the hint: the cloud knows better now.
        QCOMPARE(hinted.first().raw.value("trackCount", -1), 9);
    }

    void likesAreWrittenAndRead()
    {
        using namespace ORVIA_UNIT;
        PlaylistRig rig;
        QVERIFY(rig.started);
        const ContentItem playlist = rig.seeded("{'id':500,'clientKey':'k5','isOrvia':true}");
        // Three calls in a row give requests 0, 1 and 2: a read, the write and another read. The
        // checks below rely on those positions.
        QCOMPARE(rig.run(rig.add->fetchPlaylistThumbup(playlist)).value, std::optional(false));
        QCOMPARE(rig.run(rig.add->setPlaylistThumbup(playlist, true)).value, std::optional(true));
        QCOMPARE(rig.run(rig.add->fetchPlaylistThumbup(playlist)).value, std::optional(true));
        const TestHttpRequest read = rig.cloud.requests().last();
        QCOMPARE(read.path, u"/v1/member/playlist/500"_s);
        QCOMPARE(read.query.queryItemValue(u"isOrvia"_s), u"true"_s);
        // The like is read from the playlist's own page, asking for a single entry only.
        QCOMPARE(read.query.queryItemValue(u"size"_s), u"1"_s);
        QCOMPARE(dumped(rig.cloud.requests().at(1).json().value()),
            canonical("{'targetId':'500','type':'PLAY_LIST','thumbup':true}"));

        // A client key goes into the path as one segment, whatever it holds.
        rig.cloud.clearRequests();
        (void)rig.run(rig.add->fetchPlaylistThumbup(playlistOf(u"x"_s, "{'clientKey':'a/b c?'}")));
        QVERIFY2(
            rig.cloud.requests().first().target.startsWith("/v1/member/playlist/a%2Fb%20c%3F?"),
            rig.cloud.requests().first().target.constData());

        rig.cloud.answerJson("GET", u"/v1/member/playlist/500"_s, 500, js("{'code':'500'}"));
        // A failed read counts as not liked and gives no error, while writing a like for a
        // playlist with neither id nor client key fails.
        QCOMPARE(rig.run(rig.add->fetchPlaylistThumbup(playlist)).value, std::optional(false));
        QCOMPARE(rig.run(rig.add->setPlaylistThumbup(playlistOf(u""_s, "{}"), true)).error,
            u"playlist_id_missing"_s);
    }

    void deletesOneOrSeveral()
    {
        using namespace ORVIA_UNIT;
        PlaylistRig rig(true);
        QVERIFY(rig.started);
        rig.sync.enabled = true;
        const ContentItem one = rig.seeded("{'id':801,'clientKey':'a'}");
        const ContentItem two = rig.seeded("{'id':802,'clientKey':'b'}");
        const ContentItem three = rig.seeded("{'id':803,'clientKey':'c'}");
        QVERIFY(rig.run(rig.add->deletePlaylist(one)).value);
        // Seeding cleared the log after each listing, so this one request is all there is. A
        // single deletion names its playlist in the query, whereas several are named in the body.
        QCOMPARE(rig.sent(), QStringList{u"DELETE /v1/member/playlist"_s});
        QCOMPARE(rig.cloud.requests().first().query.queryItemValue(u"playlistId"_s), u"801"_s);
        // One playlist alone is not mirrored.
        QVERIFY(!rig.sync.calls.contains(u"delete 1"_s));

        rig.cloud.clearRequests();
        // The client key is not a cloud id, so there is nothing the cloud could delete. The answer
        // is false, no request is made, and there is no error.
        const ContentItem notCloud = playlistOf(u"tidal-uuid"_s, "{'clientKey':'tidal-uuid'}");
        QCOMPARE(rig.run(rig.add->deletePlaylists({notCloud})).value, std::optional(false));
        QCOMPARE(rig.sent(), QStringList());

        // The request names the two playlists with a cloud id, but the service side is handed all
        // three, as "delete 3" below shows.
        QCOMPARE(
            rig.run(rig.add->deletePlaylists({two, notCloud, three})).value, std::optional(true));
        QCOMPARE(dumped(rig.cloud.requests().first().json().value()),
            canonical("{'playlists':[{'id':802},{'id':803}]}"));
        QCOMPARE(rig.cloud.playlists().size(), size_t(0));
        QCOMPARE(rig.sync.calls.last(), u"delete 3"_s);
        // Deleting this playlist on its own is an error, unlike in the list above, where it is
        // passed over.
        QCOMPARE(rig.run(rig.add->deletePlaylist(notCloud)).error, u"playlist_id_missing"_s);
    }

    void aNewPlaylistIsMirroredFirst()
    {
        using namespace ORVIA_UNIT;
        PlaylistRig rig(true);
        QVERIFY(rig.started);
        rig.sync.enabled = true;
        // What the service answers for its new mirror. Its key takes the place of the clock-based
        // client key, and its time is stored as the last update.
        rig.sync.link = ServicePlaylistLink{
            .clientKey = u"tidal-uuid"_s, .lastUpdate = u"2026-01-01T00:00:00.000+0000"_s};
        const QList<ContentItem> tracks{tidalTrack(u"t1"_s), tidalTrack(u"t1"_s)};
        const auto saved = rig.run(rig.add->submitPlaylist({.intro = u"i"_s,
            .added = tracks,
            .share = u"ALL"_s,
            .type = u"TIDAL"_s,
            .title = u"Mirrored"_s}));
        QVERIFY2(saved.value, qPrintable(saved.error));
        // The mirror is asked for one track, not two: the repeated one is dropped before the
        // service side is called. The stored client key below comes from the mirror, so the mirror
        // must be made before the cloud is written.
        QCOMPARE(rig.sync.calls, (QStringList{u"syncEnabled"_s, u"create TIDAL Mirrored i 1"_s}));
        const Json stored = rig.cloud.playlists()[0];
        QCOMPARE(fromStd(stored.value("clientKey", std::string())), u"tidal-uuid"_s);
        QCOMPARE(fromStd(stored.value("lastUpdateDateTime", std::string())),
            u"2026-01-01T00:00:00.000+0000"_s);
        QCOMPARE(saved.value->id, u"tidal-uuid"_s);
    }

    void aMirrorThatFailsWritesNothing()
    {
        using namespace ORVIA_UNIT;
        PlaylistRig rig(true);
        QVERIFY(rig.started);
        rig.sync.enabled = true;
        rig.sync.mirrorFails = true;
        const auto saved = rig.run(rig.add->submitPlaylist({.tracks = {tidalTrack(u"t1"_s)},
            .share = u"ALL"_s,
            .type = u"TIDAL"_s,
            .title = u"M"_s}));
        // The service's own key reaches the caller unchanged. The cloud gets no request, so no
        // playlist is left there without its mirror.
        QCOMPARE(saved.error, u"tidal_login_required"_s);
        QCOMPARE(rig.sent(), QStringList());
    }

    void anEditedPlaylistEditsItsMirror_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("lastUpdate");

        // With syncing on, the service is given the stored time 2026-01-02 and its answer is what
        // the cloud keeps. With syncing off, the answer set by the test goes unused and the time
        // of the fake clock is written.
        QTest::addRow("sync on: the mirror first, its time kept")
            << true << QStringList{u"syncEnabled"_s, u"edit TIDAL svc-1 New intro 2026-01-02 1 2"_s}
            << u"2026-02-03T04:05:06.000+0000"_s;
        QTest::addRow("sync off: the cloud alone, stamped now")
            << false << QStringList{u"syncEnabled"_s} << u"2026-01-15T12:00:00.000+0000"_s;
    }
    void anEditedPlaylistEditsItsMirror()
    {
        using namespace ORVIA_UNIT;
        QFETCH(bool, enabled);
        QFETCH(QStringList, calls);
        QFETCH(QString, lastUpdate);

        PlaylistRig rig(true);
        QVERIFY(rig.started);
        rig.sync.enabled = enabled;
        rig.sync.editedLastUpdate = u"2026-02-03T04:05:06.000+0000"_s;
        // Its stored time is short and differs from both expected results, so a save that kept the
        // old value would show.
        const ContentItem existing = rig.seeded("{'id':900,'clientKey':'svc-1','type':'TIDAL',"
                                                "'lastUpdateDateTime':'2026-01-02','tracks':[]}");
        const QList<ContentItem> tracks{tidalTrack(u"t1"_s), tidalTrack(u"t2"_s)};
        const auto saved = rig.run(rig.add->submitPlaylist({.existing = existing,
            .intro = u"intro"_s,
            .added = {tracks.last()},
            .tracks = tracks,
            .share = u"ALL"_s,
            .type = u"TIDAL"_s,
            .title = u"New"_s}));
        QVERIFY2(saved.value, qPrintable(saved.error));
        QCOMPARE(rig.sync.calls, calls);
        QCOMPARE(fromStd(rig.stored(900).value("lastUpdateDateTime", std::string())), lastUpdate);
    }

    void ownServicePlaylistsAreSavedOnTheServiceAlone()
    {
        using namespace ORVIA_UNIT;
        PlaylistRig rig(true);
        QVERIFY(rig.started);
        rig.sync.enabled = true;
        const ContentItem own
            = playlistOf(u"uuid-1"_s, "{'source':'TIDAL','_tidalMyPlaylist':true}");
        // The service's answer is a copy with another title, so the test can tell it from the item
        // that was passed in.
        ContentItem savedOnTidal = own;
        savedOnTidal.title = u"Mine"_s;
        rig.sync.ownSaved = savedOnTidal;
        const QList<ContentItem> tracks{
            tidalTrack(u"t1"_s), tidalTrack(u"t1"_s), tidalTrack(u"t2"_s)};
        const auto saved = rig.run(rig.add->submitPlaylist({.existing = own,
            .intro = u"x"_s,
            .tracks = tracks,
            .type = u"TIDAL"_s,
            .title = u"Mine"_s}));
        QVERIFY2(saved.value, qPrintable(saved.error));
        QCOMPARE(*saved.value, savedOnTidal);
        // Three tracks with one repeated leave two. "syncEnabled" is missing from the calls, so an
        // own service playlist is handled before the question of syncing comes up.
        QCOMPARE(rig.sync.calls, QStringList{u"own uuid-1 Mine x 2"_s});
        QCOMPARE(rig.sent(), QStringList());

        // Signed out, an own service playlist is still saved on the service.
        rig.user.reset();
        // The member is needed only for the cloud, which takes no part here, so login_required
        // does not arise.
        QVERIFY(rig.run(rig.add->submitPlaylist({.existing = own, .tracks = tracks})).value);
    }

    void tracksAreLoadedByTheServiceSide()
    {
        using namespace ORVIA_UNIT;
        PlaylistRig rig(true);
        QVERIFY(rig.started);
        rig.sync.loaded = {tidalTrack(u"t1"_s)};
        // Set against its default of true, so the value read through the use case below can only
        // have come from the service side.
        rig.sync.complete = false;
        const auto loaded = rig.run(rig.add->fetchPlaylistTracks(playlistOf(u"p"_s, "{}")));
        QCOMPARE(loaded.value, std::optional(rig.sync.loaded));
        QVERIFY(!rig.add->lastTrackLoadComplete());
        QCOMPARE(rig.sync.calls, QStringList{u"tracks p"_s});
    }

    void withoutTheServiceSideNoTracksCanBeSavedOver()
    {
        using namespace ORVIA_UNIT;
        PlaylistRig bare;
        // Nothing has been loaded yet, and nothing counts as incomplete. The load that follows
        // finds no service side and returns an empty list, and the flag then turns false so that
        // this list is not taken for the playlist's real contents.
        QVERIFY(bare.add->lastTrackLoadComplete());
        const auto none = bare.run(bare.add->fetchPlaylistTracks(playlistOf(u"p"_s, "{}")));
        QCOMPARE(none.value, std::optional(QList<ContentItem>()));
        QVERIFY(!bare.add->lastTrackLoadComplete());
    }

    void hintsLastFiveMinutes_data()
    {
        // `age` is in seconds. `listed` is the cloud's record, `subtitle` and `count` are expected
        // after the hint was applied, and `kept` tells whether the hint is still remembered then.
        QTest::addColumn<int>("age");
        QTest::addColumn<QByteArray>("listed");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("kept");

        // The limit of 300 s lies between this row and the next. At 299 s the remembered 13
        // replaces the listed 12 in count and subtitle; at 301 s the hint is gone and 12 stays.
        QTest::addRow("299 s old: applied")
            << 299 << QByteArray("{'id':' 7 ','trackCount':12}") << u"13 Songs"_s << 13 << true;
        QTest::addRow("301 s old: dropped")
            << 301 << QByteArray("{'id':'7','trackCount':12}") << u"12 Songs"_s << 12 << false;
        // The listed count has reached the hint of 13, so the hint is dropped. The subtitle is
        // then not rewritten and keeps the "12 Songs" it came with.
        QTest::addRow("the cloud caught up")
            << 0 << QByteArray("{'id':7,'trackCount':13}") << u"12 Songs"_s << 13 << false;
        // The count is a text here and is still compared as a number: 12 is below 13. A subtitle
        // that is not a song count is left alone while the count changes.
        QTest::addRow("an own subtitle stays")
            << 0 << QByteArray("{'id':7,'trackCount':'12'}") << u"by Mina"_s << 13 << true;
    }
    void hintsLastFiveMinutes()
    {
        QFETCH(int, age);
        QFETCH(QByteArray, listed);
        QFETCH(QString, subtitle);
        QFETCH(int, count);
        QFETCH(bool, kept);

        FakeClock clock;
        PlaylistTrackCountHints hints(clock);
        // The spaces around the id are trimmed, so it matches the raw ids of the table, whether '
        // 7 ', '7' or the number 7.
        hints.remember(u" 7 "_s, 13);
        clock.advance(qint64(age) * 1000);
        ContentItem item = playlistOf(u"7"_s, listed);
        item.subtitle = subtitle == u"by Mina"_s ? subtitle : u"12 Songs"_s;
        // The album has the same raw JSON, id included, so its kind alone must keep the hint away
        // from it.
        ContentItem album = item;
        album.kind = ContentItemKind::album;
        const QList<ContentItem> applied = hints.apply({item, album});
        QCOMPARE(applied.at(0).subtitle, subtitle);
        // Reads the count whether it is a number or a text, since the rows use both forms.
        QCOMPARE(integerPartOrDecimalText(presentMember(applied.at(0).raw, "trackCount")),
            std::optional<qint64>(count));
        QCOMPARE(applied.at(1), album);
        // Applying the hints also tidies them: one that is too old or overtaken by the cloud is
        // removed, which leaves the store empty.
        QCOMPARE(!hints.isEmpty(), kept);
    }
};

} // namespace orvia::test::playlists

using orvia::test::playlists::PlaylistAddUseCasesTest;
// As with any Q_OBJECT class defined in a source file, the moc output is included after it;
// without that its meta-object code would be missing.
ORVIA_TEST(PlaylistAddUseCasesTest)
#include "playlist_add_use_cases_test.moc"
