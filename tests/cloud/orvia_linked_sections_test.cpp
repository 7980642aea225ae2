/*
 * Checks the recent, history, playlist, banner and recommendation sections built over the member's
 * cloud, and how their pictures are found on a streamer. The first slots test pure functions: a
 * view-all path is a string of fields split by `|`, and it is parsed, rewritten and built without
 * a server. The later ones build a LinkedRig, fill the cloud's lists, run one call to its end and
 * compare both the result and the exact requests sent. The rig's `signedIn` and `connection` are
 * read by the sections through callbacks, so a test can change either after construction. Most
 * waiting is in real time over loopback sockets, and requests are compared with their query items
 * sorted.
 */
#include "cloud_test_support.h"
#include "core/device_connection.h"
#include "core/lenient_json.h"
#include "core/lifetime.h"
#include "fakes/test_http_server.h"
#include "repositories/music_repository.h"
#include "services/cloud/orvia_member_dio_service.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "services/cloud/orvia_recent_dio_service.h"
#include "sources/cloud/orvia_linked_sections.h"
#include "sources/content_repository.h"
#include "test_registry.h"
#include "usecases/orvia_content_image.h"

#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::linked_sections_detail {

using namespace cloud_test_support;

// The maker's cloud, a stand-in for the streamer's music database on port 8000, and one
// linked-sections instance over them as a content source builds it.
struct LinkedRig
{
    // The lambdas capture `this`, so the rig has to stay where it was built. The default arguments
    // describe an owner with no media type of its own; `mediaTypes` is what blank media fields
    // fall back to.
    explicit LinkedRig(QString mediaTypes = {}, bool united = false, QString tag = u"ORVIA"_s)
    {
        // The port is fixed at 8000, so rigs are told apart by their loopback address. The outcome
        // is kept because a constructor can't fail a test; slots that use the database check
        // `musicStarted` first.
        musicStarted = musicDb.listen(nextLoopbackAddress(), 8000);
        musicDb.setFallback(TestHttpServer::json(200, Json::object()));
        sections = std::make_unique<OrviaLinkedSections>([this] { return connection; },
            std::move(mediaTypes), u"sec_orvia_playlist"_s,
            [this] { return signedIn ? std::optional(rig.token()) : std::nullopt; }, std::move(tag),
            OrviaLinkedSections::Services{.recent = rig.service<OrviaRecentDioService>(),
                .playlist = rig.service<OrviaPlaylistDioService>(),
                .member = rig.service<OrviaMemberDioService>(),
                .music = music,
                .clock = Clock::instance()},
            OrviaLinkedSectionsOptions{.orviaUnitedRecentViewAll = united});
    }

    // The requests the cloud received on `path`, in order.
    [[nodiscard]] QList<TestHttpRequest> cloudRequests(const QString &path) const
    {
        QList<TestHttpRequest> found;
        for (const TestHttpRequest &request : rig.cloud.requests()) {
            if (request.path == path)
                found.append(request);
        }
        return found;
    }
    // Items are sorted by key and then value, and decoded, so a test can compare one plain string
    // whatever order the client wrote them in: `size=50&page=3` reads `page=3&size=50`, and list
    // commas stay commas.
    [[nodiscard]] QString queryOf(const TestHttpRequest &request) const
    {
        QUrlQuery sorted;
        QList<std::pair<QString, QString>> items = request.query.queryItems(QUrl::FullyDecoded);
        std::sort(items.begin(), items.end());
        sorted.setQueryItems(items);
        return sorted.toString(QUrl::FullyDecoded);
    }

    // Declared before `music`, which is built from its services.
    CloudRig rig;
    TestHttpServer musicDb;
    MusicRepository music{rig.services.orviaMusic};
    // No address is set at first, so the sections see no streamer until a test fills in `ip`.
    DeviceConnection connection;
    bool signedIn = true;
    bool musicStarted = false;
    // Last, so the sections go before the servers, the repository and the connection they use. It
    // is a pointer so that a test can also drop them while a call is running.
    std::unique_ptr<OrviaLinkedSections> sections;
};

// A flat entry, with the fields directly on it. The number comes back as text in ContentItem::id,
// so 40 is compared as "40".
Json trackEntry(int id, const char *type = "TIDAL")
{
    Json track = Json::object();
    track["id"] = id;
    track["title"] = "Track " + std::to_string(id);
    track["type"] = type;
    return track;
}

// The other entry shape, where the content sits under its kind: `nestedEntry("album", 10)` gives
// an `album` object with id 10 beside `recentId` 10.
Json nestedEntry(const char *key, int id)
{
    Json inner = Json::object();
    inner["id"] = id;
    inner["title"] = std::string(key) + " " + std::to_string(id);
    inner["type"] = "TIDAL";
    Json entry = Json::object();
    entry["recentId"] = id;
    entry[key] = inner;
    return entry;
}

// Runs `task` to its end in real time (the cloud answers over real sockets).
template<class T>
[[nodiscard]] std::optional<T> ran(QCoro::Task<T> task)
{
    // A task that itself gives an optional comes back wrapped twice, which is why callers test
    // both `banner` and `*banner`.
    return cloud_test_support::run(std::move(task));
}

QStringList idsOf(const QList<ContentItem> &items)
{
    QStringList ids;
    for (const ContentItem &item : items)
        ids.append(item.id);
    return ids;
}

QStringList moduleTitles(const QList<ContentModule> &modules)
{
    QStringList titles;
    for (const ContentModule &module : modules)
        titles.append(module.title);
    return titles;
}

} // namespace orvia::test::linked_sections_detail

namespace orvia::test::linked_sections_detail {

// Qt Test calls a slot ending in `_data` first and then runs the slot of the same name once for
// each row, so rigs built inside a slot start fresh for each row.
class OrviaLinkedSectionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The fields are root, `recent`, kind, media types and excluded type. Tracks page by 100 and
    // the rest by 50, and a path can be deleted from only if it is a recent list of a known kind.
    void recentPathGrammar_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<bool>("deletable");
        QTest::addColumn<QString>("clearMediaTypes");
        QTest::newRow("tracks") << u"orvia|recent|track|TIDAL|"_s << 100 << true << u"TIDAL"_s;
        QTest::newRow("albums") << u"orvia|recent|album|MUSIC|YOUTUBE"_s << 50 << true
                                << u"MUSIC"_s;
        QTest::newRow("videos") << u"orvia|recent|youtube_track|YOUTUBE|"_s << 50 << true
                                << u"YOUTUBE"_s;
        // Names are trimmed and the exclusion ignores case: ` TIDAL , youtube ` without YOUTUBE
        // leaves TIDAL.
        QTest::newRow("tracks without videos")
            << u"orvia|recent|track| TIDAL , youtube |YOUTUBE"_s << 100 << true << u"TIDAL"_s;
        // A blank media field means all types, written out in a fixed order, and the exclusion
        // then takes YOUTUBE off the end.
        QTest::newRow("all media without videos") << u"orvia|recent|album||YOUTUBE"_s << 50 << true
                                                  << u"MUSIC,TIDAL,BUGS,QOBUZ,APPLE_MUSIC,KUGOU"_s;
        QTest::newRow("all media with videos")
            << u"orvia|recent|track||"_s << 100 << true
            << u"MUSIC,TIDAL,BUGS,QOBUZ,APPLE_MUSIC,KUGOU,YOUTUBE"_s;
        // Fields left off the end count as blank, so nothing is excluded and all seven types are
        // named.
        QTest::newRow("missing fields") << u"orvia|recent|artist"_s << 50 << true
                                        << u"MUSIC,TIDAL,BUGS,QOBUZ,APPLE_MUSIC,KUGOU,YOUTUBE"_s;
        QTest::newRow("unknown kind")
            << u"orvia|recent|genre|TIDAL|"_s << 50 << false << u"TIDAL"_s;
        QTest::newRow("too short") << u"orvia|recent"_s << 50 << false << QString();
        QTest::newRow("on playlist") << u"orvia|on_playlist|TIDAL"_s << 50 << false << QString();
        QTest::newRow("another root") << u"tidal|recent|track"_s << 50 << false << QString();
    }
    void recentPathGrammar()
    {
        QFETCH(QString, path);
        QFETCH(int, pageSize);
        QFETCH(bool, deletable);
        QFETCH(QString, clearMediaTypes);
        QCOMPARE(OrviaLinkedSections::recentViewAllPageSize(path), pageSize);
        QCOMPARE(OrviaLinkedSections::isDeletableRecentPath(path), deletable);
        // Only deletable paths have a list to clear, so the last column is not compared for the
        // other rows.
        if (deletable)
            QCOMPARE(OrviaLinkedSections::mediaTypesForDeleteAll(path), clearMediaTypes);
    }

    // One media type goes out as `mediaType` and several as `mediaTypes`; at most one of the two
    // is filled. Blanks around names and empty names between commas are dropped first.
    void mediaQueries_data()
    {
        QTest::addColumn<QString>("mediaTypes");
        QTest::addColumn<QString>("single");
        QTest::addColumn<QString>("list");
        QTest::newRow("none") << u""_s << u""_s << u""_s;
        QTest::newRow("only commas") << u" , ,"_s << u""_s << u""_s;
        QTest::newRow("one, padded") << u" TIDAL "_s << u"TIDAL"_s << u""_s;
        QTest::newRow("two") << u"QOBUZ, TIDAL"_s << u""_s << u"QOBUZ,TIDAL"_s;
        // The word `united` is put in the list field although it is a single value.
        QTest::newRow("united") << u"united"_s << u""_s << u"united"_s;
    }
    void mediaQueries()
    {
        QFETCH(QString, mediaTypes);
        QFETCH(QString, single);
        QFETCH(QString, list);
        QCOMPARE(OrviaLinkedSections::resolveRecentMediaQuery(mediaTypes),
            (RecentMediaQuery{.mediaType = single, .mediaTypes = list}));
    }

    // Only the media field is replaced, with the new types trimmed and rejoined. Kind and
    // exclusion are kept.
    void viewAllRewrites_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("mediaTypes");
        QTest::addColumn<QString>("rewritten");
        QTest::newRow("row path") << u"orvia|recent|album|MUSIC|YOUTUBE"_s << u" TIDAL, BUGS"_s
                                  << u"orvia|recent|album|TIDAL,BUGS|YOUTUBE"_s;
        // This path has six fields. Short of nine it isn't taken as a history path, so its sixth
        // field is cut and five remain.
        QTest::newRow("dates dropped below nine fields")
            << u"orvia|recent|track|MUSIC||20240101"_s << u"TIDAL"_s
            << u"orvia|recent|track|TIDAL|"_s;
        // Exactly nine fields: the two dates, the order and the date type all survive the new
        // media type.
        QTest::newRow("history keeps its dates")
            << u"orvia|recent|track|MUSIC||20240201|20240229|RECENT_PLAY_COUNT|FROM_TO"_s
            << u"TIDAL"_s
            << u"orvia|recent|track|TIDAL||20240201|20240229|RECENT_PLAY_COUNT|FROM_TO"_s;
        // A video list stays with YOUTUBE, since another media type would make no sense for it.
        QTest::newRow("videos unchanged") << u"orvia|recent|youtube_track|YOUTUBE|"_s << u"TIDAL"_s
                                          << u"orvia|recent|youtube_track|YOUTUBE|"_s;
        QTest::newRow("other path unchanged")
            << u"home_my_playlist"_s << u"TIDAL"_s << u"home_my_playlist"_s;
    }
    void viewAllRewrites()
    {
        QFETCH(QString, path);
        QFETCH(QString, mediaTypes);
        QFETCH(QString, rewritten);
        // The type has to come through untouched, since the rewrite concerns the path alone.
        const ContentViewAll result = OrviaLinkedSections::recentViewAllWithMediaTypes(
            {.path = path, .type = u"TRACK"_s}, mediaTypes);
        QCOMPARE(result, (ContentViewAll{.path = rewritten, .type = u"TRACK"_s}));
    }

    // Only a valid `yyyy-MM` gives bounds, from the first to the real last day of that month.
    // Everything else, `most` and the empty month included, means no date limit and not an error.
    void historyMonthBounds_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("February of a leap year") << u"2024-02"_s << u"20240201"_s << u"20240229"_s;
        QTest::newRow("February") << u"2023-02"_s << u"20230201"_s << u"20230228"_s;
        QTest::newRow("April") << u"2025-04"_s << u"20250401"_s << u"20250430"_s;
        QTest::newRow("December") << u"2025-12"_s << u"20251201"_s << u"20251231"_s;
        QTest::newRow("all time") << u""_s << u""_s << u""_s;
        QTest::newRow("most") << u"most"_s << u""_s << u""_s;
        QTest::newRow("a year") << u"2024"_s << u""_s << u""_s;
        QTest::newRow("a day") << u"2024-02-01"_s << u""_s << u""_s;
        QTest::newRow("no month") << u"2024-13"_s << u""_s << u""_s;
    }
    void historyMonthBounds()
    {
        QFETCH(QString, month);
        QFETCH(QString, from);
        QFETCH(QString, to);
        const HistoryDateQuery query = OrviaLinkedSections::historyDateQuery(month);
        QCOMPARE(query.fromDate, from);
        QCOMPARE(query.toDate, to);
        // The date type goes with the bounds: FROM_TO when there are dates, blank when there are
        // none.
        QCOMPARE(query.recentDateType, from.isEmpty() ? QString() : u"FROM_TO"_s);
    }

    void historyViewAllsNameTheirMonth()
    {
        QCOMPARE(OrviaLinkedSections::historyViewAll(u"TIDAL"_s, u"track"_s, u"2024-02"_s),
            (ContentViewAll{
                .path = u"orvia|recent|track|TIDAL||20240201|20240229|RECENT_PLAY_COUNT|FROM_TO"_s,
                .type = u"TRACK"_s}));
        // Without a month the date fields are blank but their separators stay, so the path still
        // has nine fields and keeps its play-count order when rewritten. With no media type given,
        // YOUTUBE is excluded; naming TIDAL above leaves that field blank.
        QCOMPARE(OrviaLinkedSections::historyViewAll(QString(), u"album"_s, QString()),
            (ContentViewAll{.path = u"orvia|recent|album||YOUTUBE|||RECENT_PLAY_COUNT|"_s,
                .type = u"ALBUM"_s}));
    }

    void historyMonthsCrossTheYear()
    {
        // The 31st is the awkward day to count back from, as several earlier months are shorter.
        // Each month must still appear once, February 2025 included.
        const QList<ContentItem> entries
            = OrviaLinkedSections::historyEntries(QDate(2026, 1, 31), u" TIDAL "_s);
        // One entry for the most listened, then twelve months from the current one backwards: 1 +
        // 12 = 13.
        QCOMPARE(entries.size(), 13);
        QCOMPARE(entries.first().id, u"history:most"_s);
        QCOMPARE(entries.first().title, u"My Most Listened"_s);
        QStringList ids;
        // Skips the eight characters of `history:` and leaves the month.
        for (qsizetype i = 1; i < entries.size(); ++i)
            ids.append(entries[i].id.mid(8));
        QCOMPARE(ids,
            (QStringList{u"2026-01"_s, u"2025-12"_s, u"2025-11"_s, u"2025-10"_s, u"2025-09"_s,
                u"2025-08"_s, u"2025-07"_s, u"2025-06"_s, u"2025-05"_s, u"2025-04"_s, u"2025-03"_s,
                u"2025-02"_s}));
        QCOMPARE(entries[1].title, u"January 2026"_s);
        QCOMPARE(entries[2].title, u"December 2025"_s);
        QCOMPARE(entries[12].title, u"February 2025"_s);
        // Pictures go by month number and not by position: entry 2 is December, hence 12.
        QCOMPARE(memberText(entries[2].raw, "historyImage"), u"history_12.webp"_s);
        QCOMPARE(memberText(entries[0].raw, "historyImage"), u"history_most.webp"_s);
        QCOMPARE(entries[1].subtitle, u"By ORVIA"_s);
        // The media types travel in each entry, already trimmed, so opening a month later needs no
        // other source for them.
        QCOMPARE(OrviaLinkedSections::historyMediaTypesOf(entries[5]), u"TIDAL"_s);
        const QList<ContentItem> allMedia
            = OrviaLinkedSections::historyEntries(QDate(2024, 3, 1), QString());
        // With no media types the key is left out altogether instead of being stored blank.
        QVERIFY(!allMedia[1].raw.contains("historyMediaTypes"));
        QCOMPARE(allMedia[2].id, u"history:2024-02"_s);
    }

    void recentPagesAskForTheirWindowAndTagRows()
    {
        LinkedRig rig(u"TIDAL"_s);
        QVERIFY(rig.rig.started);
        for (int i = 0; i < 200; ++i)
            rig.rig.cloud.recent(u"track"_s).push_back(trackEntry(i));
        // The arguments are page size and offset. An offset of 150 with 50 a page becomes page 3
        // in the request, counted from 0.
        const auto page = ran(rig.sections->viewAllRecentWithTotal(
            {.path = u"orvia|recent|track|TIDAL|YOUTUBE"_s, .type = u"TRACK"_s}, 50, 150));
        QVERIFY(page);
        QCOMPARE(page->items.size(), 50);
        // Rows carry their position in the whole list, not in the page: the first item here is row
        // 150 and the last is 199.
        QCOMPARE(page->items.first().raw.value("_recentRow", -1), 150);
        QCOMPARE(page->items.last().raw.value("_recentRow", -1), 199);
        QCOMPARE(page->total, std::optional(200));
        // 150 + 50 reaches the total of 200, so nothing follows.
        QVERIFY(page->isLast);
        const QList<TestHttpRequest> sent = rig.cloudRequests(u"/v1/member/track/recent"_s);
        QCOMPARE(sent.size(), 1);
        // A track list without videos sends even one media type as a list.
        QCOMPARE(rig.queryOf(sent.first()),
            u"excludeMediaType=YOUTUBE&mediaTypes=TIDAL&page=3&size=50"_s);

        rig.rig.cloud.clearRequests();
        QVERIFY(ran(rig.sections->viewAllPageWithTotal(
            {.path = u"orvia|recent|album| TIDAL |YOUTUBE"_s}, 50, 0)));
        QVERIFY(ran(rig.sections->viewAllPageWithTotal({.path = u"orvia|recent|album|"_s}, 10, 0)));
        const QList<TestHttpRequest> albums = rig.cloudRequests(u"/v1/member/album/recent"_s);
        QCOMPARE(albums.size(), 2);
        // Albums send a single media type as `type`, unlike the track list above, and the blanks
        // around it are gone.
        QCOMPARE(rig.queryOf(albums[0]), u"excludeMediaType=YOUTUBE&page=0&size=50&type=TIDAL"_s);
        // A blank media field is the owner's.
        QCOMPARE(rig.queryOf(albums[1]), u"page=0&size=10&type=TIDAL"_s);
        // A path that isn't a recent list gives an empty optional and no error, which lets the
        // caller try another source. This runner keeps the two apart: `other.value` says that the
        // call ended normally, `*other.value` that it has no page.
        const auto other = streamer_test_support::run(
            rig.sections->viewAllPageWithTotal({.path = u"home_my_playlist"_s}, 10, 0));
        QVERIFY(other.value && !*other.value);
    }

    // Row names matter: those starting with `clear` run deleteAllRecent(), the others
    // deleteRecent() with the ids. A refused call gives false and sends nothing.
    void deletesOneRowOrAWholeList_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("request"); // method, path and query; empty: none sent
        // Videos have no endpoint of their own; they are deleted as tracks.
        QTest::newRow("one video")
            << u"orvia|recent|youtube_track|YOUTUBE|"_s << QStringList{u"5"_s} << true
            << u"DELETE /v1/member/track/recent trackIds=5"_s;
        QTest::newRow("two albums")
            << u"orvia|recent|album|TIDAL|YOUTUBE"_s << QStringList{u"3"_s, u"4"_s} << true
            << u"DELETE /v1/member/album/recent albumIds=3,4"_s;
        QTest::newRow("no ids") << u"orvia|recent|album|TIDAL|"_s << QStringList{} << false
                                << QString();
        QTest::newRow("not a recent list")
            << u"orvia|on_playlist|TIDAL"_s << QStringList{u"3"_s} << false << QString();
        // The excluded type is taken out before sending, so clearing this list leaves the member's
        // videos alone.
        QTest::newRow("clear tracks without videos")
            << u"orvia|recent|track|TIDAL,YOUTUBE|YOUTUBE"_s << QStringList{} << true
            << u"DELETE /v1/member/track/recent/all mediaTypes=TIDAL"_s;
        // A blank media field is spelled out as the six remaining types, so the request still says
        // that videos are to be kept.
        QTest::newRow("clear all media without videos")
            << u"orvia|recent|playlist||YOUTUBE"_s << QStringList{} << true
            << u"DELETE /v1/member/playlist/recent/all mediaTypes=MUSIC,TIDAL,BUGS,QOBUZ,APPLE_MUSIC,KUGOU"_s;
        QTest::newRow("clear videos")
            << u"orvia|recent|youtube_track|YOUTUBE|"_s << QStringList{} << true
            << u"DELETE /v1/member/track/recent/all mediaTypes=YOUTUBE"_s;
        QTest::newRow("clear an unknown kind")
            << u"orvia|recent|genre|TIDAL|"_s << QStringList{} << false << QString();
    }
    void deletesOneRowOrAWholeList()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, ids);
        QFETCH(bool, accepted);
        QFETCH(QString, request);
        LinkedRig rig(u"TIDAL"_s);
        QVERIFY(rig.rig.started);
        // Chosen by the row's name, so renaming a row can change which call it tests.
        const bool clearing = QString::fromLatin1(QTest::currentDataTag()).startsWith(u"clear"_s);
        const auto result = clearing ? ran(rig.sections->deleteAllRecent({.path = path}))
                                     : ran(rig.sections->deleteRecent({.path = path}, ids));
        QCOMPARE(result, std::optional(accepted));
        QStringList sent;
        for (const TestHttpRequest &r : rig.rig.cloud.requests())
            sent.append(QString::fromLatin1(r.method) + u' ' + r.path + u' ' + rig.queryOf(r));
        QCOMPARE(sent, request.isEmpty() ? QStringList{} : QStringList{request});

        // Signed out nothing is sent.
        rig.rig.cloud.clearRequests();
        // The token is asked for at call time, so the sections built while signed in must notice
        // this. Both calls then give false instead of throwing, even for paths accepted above.
        rig.signedIn = false;
        QCOMPARE(ran(rig.sections->deleteAllRecent({.path = path})), std::optional(false));
        QCOMPARE(ran(rig.sections->deleteRecent({.path = path}, {u"1"_s})), std::optional(false));
        QVERIFY(rig.rig.cloud.requests().isEmpty());
    }

    void deletionRemovesTheRowsFromTheCloud()
    {
        LinkedRig rig;
        QVERIFY(rig.rig.started);
        for (int i = 1; i <= 3; ++i)
            rig.rig.cloud.recent(u"album"_s).push_back(nestedEntry("album", i));
        // Three albums are stored and the one with id 2 goes, so two are left for the clear that
        // follows.
        QCOMPARE(
            ran(rig.sections->deleteRecent({.path = u"orvia|recent|album||YOUTUBE"_s}, {u"2"_s})),
            std::optional(true));
        QCOMPARE(rig.rig.cloud.recent(u"album"_s).size(), std::size_t(2));
        QCOMPARE(ran(rig.sections->deleteAllRecent({.path = u"orvia|recent|album||YOUTUBE"_s})),
            std::optional(true));
        QVERIFY(rig.rig.cloud.recent(u"album"_s).empty());
        // A server error on delete is reported as false and does not reach the caller as an
        // exception.
        rig.rig.cloud.answer("DELETE", u"/v1/member/album/recent/all"_s, 500, "{}");
        QCOMPARE(ran(rig.sections->deleteAllRecent({.path = u"orvia|recent|album||YOUTUBE"_s})),
            std::optional(false));
    }

    void monthsGroupByKindInFixedOrder()
    {
        LinkedRig rig(u"TIDAL"_s);
        QVERIFY(rig.rig.started);
        // Entries are added in another order than the one expected, with ids that rise in the
        // expected one: album 10, artist 20, playlist 30, track 40.
        rig.rig.cloud.recent(u"track"_s).push_back(trackEntry(40));
        rig.rig.cloud.recent(u"album"_s).push_back(nestedEntry("album", 10));
        rig.rig.cloud.recent(u"playlist"_s).push_back(nestedEntry("playlist", 30));
        Json artist = trackEntry(20);
        rig.rig.cloud.recent(u"artist"_s).push_back(artist);
        const auto items = ran(rig.sections->recentByMonth(u"2024-02"_s));
        QVERIFY(items);
        QCOMPARE(idsOf(*items), (QStringList{u"10"_s, u"20"_s, u"30"_s, u"40"_s}));
        const QList<TestHttpRequest> tracks = rig.cloudRequests(u"/v1/member/track/recent"_s);
        QCOMPARE(tracks.size(), 1);
        // The month becomes its date bounds, ordered by play count and limited to the first ten of
        // each kind.
        QCOMPARE(rig.queryOf(tracks.first()),
            u"fromDate=20240201&mediaTypes=TIDAL&page=0&recentDateType=FROM_TO&recentOrderType=RECENT_PLAY_COUNT&size=10&toDate=20240229"_s);
        const QList<TestHttpRequest> albums = rig.cloudRequests(u"/v1/member/album/recent"_s);
        // With the same single media type, albums also exclude YOUTUBE while tracks don't. It
        // comes first only because queryOf() sorts the items.
        QVERIFY(rig.queryOf(albums.first()).startsWith(u"excludeMediaType=YOUTUBE&"_s));

        // A failing kind leaves only its own group out.
        rig.rig.cloud.answer("GET", u"/v1/member/artist/recent"_s, 500, "{}");
        // An empty month asks for all time. The artists, id 20, are missing and the other groups
        // keep their order.
        QCOMPARE(idsOf(*ran(rig.sections->recentByMonth(QString()))),
            (QStringList{u"10"_s, u"30"_s, u"40"_s}));
    }

    void recentRowsOfAProviderAndOfTheHome()
    {
        // The tag is the provider's own instead of the default, as for a source that shows one
        // service's content.
        LinkedRig provider(u"TIDAL"_s, false, u"TIDAL"_s);
        QVERIFY(provider.rig.started);
        // Eight of each, more than the track row's five and few enough for the artist row to show
        // them all.
        for (int i = 0; i < 8; ++i) {
            provider.rig.cloud.recent(u"track"_s).push_back(trackEntry(i));
            provider.rig.cloud.recent(u"artist"_s).push_back(trackEntry(100 + i));
        }
        const auto modules = ran(provider.sections->recentPlaybackSections(true));
        QVERIFY(modules);
        QCOMPARE(moduleTitles(*modules),
            (QStringList{u"sec_recent_album"_s, u"recent_play_orvia_tube"_s, u"sec_recent_track"_s,
                u"sec_recent_artist"_s}));
        // The album row is there with nothing in it, with both toggles.
        QVERIFY(modules->at(0).items.isEmpty());
        QCOMPARE(modules->at(0).toggles->size(), 2);
        QCOMPARE(modules->at(0).viewAll->path, u"orvia|recent|album|TIDAL|"_s);
        // The row asks for five tracks, so three of the eight are left to the view-all list.
        QCOMPARE(modules->at(2).items.size(), 5);
        QCOMPARE(modules->at(2).viewAll->path, u"orvia|recent|track|TIDAL|"_s);
        QCOMPARE(modules->at(3).items.size(), 8);
        QCOMPARE(modules->at(1).viewAll->path, u"orvia|recent|youtube_track|YOUTUBE|"_s);
        QStringList trackQueries;
        for (const TestHttpRequest &r : provider.cloudRequests(u"/v1/member/track/recent"_s))
            trackQueries.append(provider.queryOf(r));
        // Sorted because the video row and the track row both read this endpoint and the test
        // doesn't fix which request comes first.
        trackQueries.sort();
        QCOMPARE(trackQueries,
            (QStringList{u"page=0&size=10&type=YOUTUBE"_s, u"page=0&size=5&type=TIDAL"_s}));

        // The home has no media type of its own, and both flags off leave out the video and artist
        // rows.
        LinkedRig home(QString(), true);
        QVERIFY(home.rig.started);
        const auto homeModules = ran(home.sections->recentPlaybackSections(false, false));
        QCOMPARE(moduleTitles(*homeModules),
            (QStringList{u"sec_recent_album"_s, u"sec_recent_track"_s}));
        QCOMPARE(homeModules->at(1).viewAll->path, u"orvia|recent|track||YOUTUBE"_s);
        const QList<TestHttpRequest> homeTracks = home.cloudRequests(u"/v1/member/track/recent"_s);
        QCOMPARE(homeTracks.size(), 1);
        // No media type is sent at all, which stands for all of them; YOUTUBE alone is excluded.
        // The single request also shows that the video row, being off, isn't fetched.
        QCOMPARE(home.queryOf(homeTracks.first()), u"excludeMediaType=YOUTUBE&page=0&size=5"_s);
    }

    // Signed out is an ordinary state and not an error. Calls that give lists return empty ones,
    // calls that give one section return none, and none of them reaches the cloud.
    void signedOutShowsNoRowsAndSendsNothing()
    {
        LinkedRig rig;
        QVERIFY(rig.rig.started);
        rig.signedIn = false;
        QCOMPARE(
            ran(rig.sections->recentPlaybackSections(true)), std::optional(QList<ContentModule>{}));
        QCOMPARE(ran(rig.sections->endSections()), std::optional(QList<ContentModule>{}));
        QVERIFY(!rig.sections->historySection());
        // An empty inner optional is the expected answer here, so the check has to tell it from a
        // call that failed; `mine.value` covers the failure.
        const auto mine = streamer_test_support::run(rig.sections->myPlaylistSection(QString()));
        QVERIFY(mine.value && !*mine.value);
        const auto banner = streamer_test_support::run(rig.sections->bannerSection(u"FHD"_s));
        QVERIFY(banner.value && !*banner.value);
        QCOMPARE(ran(rig.sections->recent(u"track"_s)), std::optional(QList<ContentItem>{}));
        QCOMPARE(
            ran(rig.sections->viewAllRecentWithTotal({.path = u"orvia|recent|track||"_s}, 50, 0)),
            std::optional(OrviaRecentPage{}));
        QVERIFY(rig.rig.cloud.requests().isEmpty());
    }

    void endSectionsCloseWithHistoryAndPlaylists()
    {
        LinkedRig rig(u"united"_s);
        QVERIFY(rig.rig.started);
        const auto modules = ran(rig.sections->endSections({.includeZiruzIruz = false}));
        QVERIFY(modules);
        // The member has no playlists: that row is left out unless asked for empty.
        QCOMPARE(moduleTitles(*modules),
            (QStringList{u"sec_recent_album"_s, u"sec_recent_track"_s, u"sec_recent_artist"_s,
                u"sec_my_history"_s}));
        QCOMPARE(modules->at(3).items.size(), 13);
        // The second argument asks for the row even when the member has no playlists.
        const auto empty = ran(rig.sections->myPlaylistSection(u"united"_s, true));
        QVERIFY(empty && *empty);
        QVERIFY((*empty)->items.isEmpty());
        QCOMPARE((*empty)->viewAll->path, u"home_my_playlist"_s);
        QCOMPARE((*empty)->carouselLimit, std::optional(20));
        // `united` adds nothing to the view-all path, while a real media type is trimmed and
        // appended, so the list opens already narrowed to it.
        const auto tidal = ran(rig.sections->myPlaylistSection(u" TIDAL "_s, true));
        QCOMPARE((*tidal)->viewAll->path, u"home_my_playlist|TIDAL"_s);
    }

    void callsOutWhenTheSectionsGoEndWithoutThem_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addRow("a recent row") << u"/v1/member/album/recent"_s;
        QTest::addRow("a recent list's page") << u"/v1/member/track/recent"_s;
        QTest::addRow("a page of the cloud's playlists") << u"/v1/member/playlist/all"_s;
    }

    // The sections go (their source with them: a sign-out, the app's end) while the cloud has
    // not answered: the call ends as called off when the answer comes, whichever of the parts
    // behind the sections made it.
    void callsOutWhenTheSectionsGoEndWithoutThem()
    {
        QFETCH(QString, path);
        LinkedRig rig(u"TIDAL"_s);
        QVERIFY(rig.rig.started);
        TestHttpServer &cloud = rig.rig.cloud.server();
        // The answer is held back so that the call is surely still waiting when the sections go.
        cloud.route("GET", path, TestHttpServer::hold());
        // Used only to start the call; it dangles after the reset below.
        OrviaLinkedSections &sections = *rig.sections;
        // The row's path picks the call. Their results differ in type, so dropped() brings them to
        // one task type that a single variable can hold.
        QCoro::Task<cloud_test_support::Done> call = path.endsWith(u"album/recent"_s)
            ? cloud_test_support::dropped(sections.recent(u"album"_s))
            : path.endsWith(u"track/recent"_s)
            ? cloud_test_support::dropped(
                sections.viewAllRecentWithTotal({.path = u"orvia|recent|track|"_s}, 50, 0))
            : cloud_test_support::dropped(sections.onOrviaPlaylistPageWithTotal(10, 0));
        // The request must have reached the server before the reset, or the test would drop the
        // sections before there was a call to interrupt.
        QVERIFY(waitUntil([&cloud] { return !cloud.pending().isEmpty(); }));
        rig.sections.reset();
        // The answer arrives with its owner gone, and a plain 200 shows that the error checked
        // below doesn't come from the server.
        cloud.pending().first()->respondJson(200, Json::object());
        std::exception_ptr error;
        QVERIFY(!cloud_test_support::run(std::move(call), &error));
        QVERIFY(error);
        bool calledOff = false;
        // The type is what counts: any other exception also ends the call but leaves `calledOff`
        // false.
        try {
            std::rethrow_exception(error);
        } catch (const OwnerGone &) {
            calledOff = true;
        } catch (...) { }
        QVERIFY(calledOff);
    }

    void bannersNeedAPicture()
    {
        LinkedRig rig;
        QVERIFY(rig.rig.started);
        // Four entries, of which two survive: the second has no picture and the last isn't an
        // object.
        rig.rig.cloud.banners() = js("[{'imageUrl': 'https://img.example/b1.jpg', 'linkUrl': "
                                     "'https://go.example/1', 'title': 'One'}, {'linkUrl': "
                                     "'https://go.example/2'}, {'imageUrl': "
                                     "'https://img.example/b3.jpg'}, 7]");
        const auto banner = ran(rig.sections->bannerSection(u"FHD"_s));
        QVERIFY(banner && *banner);
        const ContentModule &module = **banner;
        QCOMPARE(module.layout, std::optional(ContentModuleLayout::orviaHomeBanner));
        QVERIFY(module.title.isEmpty());
        // The link serves as the id. Where there is none the picture's URL takes its place, and
        // `linkUrl` is kept as an empty string.
        QCOMPARE(idsOf(module.items),
            (QStringList{u"https://go.example/1"_s, u"https://img.example/b3.jpg"_s}));
        QCOMPARE(module.items[0].title, u"One"_s);
        QVERIFY(module.items[1].raw == js("{'linkUrl': ''}"));
        QCOMPARE(rig.cloudRequests(u"/v1/member/banner"_s).size(), 1);
    }

    void recommendedPlaylistsArePublic()
    {
        LinkedRig rig;
        QVERIFY(rig.rig.started);
        // Only the first entry has a playlist object; the number and the bare string are skipped
        // without failing the section.
        rig.rig.cloud.recommends() = js("[{'playlist': {'id': 7, 'title': 'Pick', 'ownerName': "
                                        "'Ann'}}, {'playlist': 5}, 'x']");
        const auto section = ran(rig.sections->recommendPlaylistSection(QString()));
        QVERIFY(section && *section);
        QCOMPARE(idsOf((*section)->items), QStringList{u"7"_s});
        // Marks the item as a public playlist, so that later code can tell it from one of the
        // member's own.
        QCOMPARE((*section)->items[0].raw.value("orviaPublicPlaylist", false), true);
        QCOMPARE((*section)->layout, std::optional(ContentModuleLayout::recommendPlaylist));
        QVERIFY(!(*section)->viewAll);
        const TestHttpRequest sent = rig.cloudRequests(u"/v1/member/recommend"_s).first();
        QVERIFY(sent.query.hasQueryItem(u"sortType"_s));
        QCOMPARE(sent.query.queryItemValue(u"isOrvia"_s), u"true"_s);
    }

    void cloudPicturesMoveOntoTheStreamer_data()
    {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("rawJson");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("resolved"); // empty: none
        // A web address is kept, but its `#` is encoded as %23; left bare, it would turn the rest
        // into a fragment.
        QTest::newRow("web URL kept") << u"https://img.example/a.jpg#1"_s << u"{}"_s
                                      << u"10.0.0.5"_s << u"https://img.example/a.jpg%231"_s;
        // A loopback address recorded in the cloud would point at the wrong machine here, so the
        // host becomes the current streamer's and the path stays.
        QTest::newRow("art on loopback follows the streamer")
            << u"http://127.0.0.1:8000/v1/albumarts/ab/cd/0"_s << u"{}"_s << u"10.0.0.5"_s
            << u"http://10.0.0.5:8000/v1/albumarts/ab/cd/0"_s;
        // Both host and port are replaced: album art is served on 8000, while 8080 is for files.
        QTest::newRow("art on the file port moves to the database port")
            << u"http://10.0.0.9:8080/v1/albumarts/ab/cd/0"_s << u"{}"_s << u"10.0.0.5"_s
            << u"http://10.0.0.5:8000/v1/albumarts/ab/cd/0"_s;
        // A plain file path goes to the file server on 8080, with the blank and the `#` encoded.
        QTest::newRow("storage path on the file server")
            << u"/storage/usb1/A #1/cover.jpg"_s << u"{}"_s << u"10.0.0.5"_s
            << u"http://10.0.0.5:8080/storage/usb1/A%20%231/cover.jpg"_s;
        // With no streamer there is no host to put before the path, so the item has no picture.
        QTest::newRow("storage path without a streamer")
            << u"/mnt/x.jpg"_s << u"{}"_s << u""_s << u""_s;
        QTest::newRow("album-art path after a port")
            << QString() << u"{'album_art': ':8000/v1/albumarts/ab/cd/0'}"_s << u"10.0.0.5"_s
            << u"http://10.0.0.5:8000/v1/albumarts/ab/cd/0"_s;
        // No URL is given at all, and the address is built from the database's album id. The
        // folder, 1a, is the first two digits of the 1a2b3c after it.
        QTest::newRow("database album id") << QString() << u"{'#abi': 'ABorPA'}"_s << u"10.0.0.5"_s
                                           << u"http://10.0.0.5:8000/v1/albumarts/1a/1a2b3c/0"_s;
        // Both size marks are filled with 400. A web address needs no streamer, hence the empty
        // host.
        QTest::newRow("size template") << u"https://img.example/{w}x{h}.jpg"_s << u"{}"_s << u""_s
                                       << u"https://img.example/400x400.jpg"_s;
        // The search goes into lists and objects, and passes over `large` because `x` isn't an
        // address.
        QTest::newRow("nested sizes")
            << QString()
            << u"{'imageUrl': [{'large': 'x', 'small': 'https://img.example/s.jpg'}]}"_s << u""_s
            << u"https://img.example/s.jpg"_s;
        QTest::newRow("nothing") << QString() << u"{'title': 'x'}"_s << u"10.0.0.5"_s << u""_s;
    }
    void cloudPicturesMoveOntoTheStreamer()
    {
        QFETCH(QString, image);
        QFETCH(QString, rawJson);
        QFETCH(QString, host);
        QFETCH(QString, resolved);
        ContentItem item{.kind = ContentItemKind::track, .id = u"1"_s};
        // An empty column leaves the picture unset, so the resolver has to look in `raw`.
        if (!image.isEmpty())
            item.imageUrl = image;
        item.raw = js(rawJson.toUtf8().constData());
        const std::optional<QString> base
            = host.isEmpty() ? std::nullopt : std::optional(u"http://"_s + host + u":8000"_s);
        const auto url = resolveOrviaContentImageUrl(
            item, host.isEmpty() ? std::nullopt : std::optional(host), base);
        // No picture and an empty address compare as equal here.
        QCOMPARE(url.value_or(QString()), resolved);
    }

    // Covers both look-ups: file-item ids go together in one POST, and paths one by one in GETs.
    // The GETs are held and answered by hand, which shows how many run at a time.
    void libraryPicturesAreLookedUpInBoundedRequests()
    {
        LinkedRig rig;
        QVERIFY(rig.rig.started && rig.musicStarted);
        rig.connection.ip = rig.musicDb.address().toString();
        // The by-ids look-up answers the art of both rows of one file-item id.
        rig.musicDb.route("POST", u"/v1/tracks"_s,
            TestHttpServer::json(200, js("{'#trl': [{'#fii': 'abcDEF_12', '#abi': 'ABorPA'}]}")));
        // The held requests stay pending until the loop below answers them.
        rig.musicDb.route("GET", u"/v1/tracks"_s, TestHttpServer::hold());

        QList<ContentItem> rows;
        const auto row = [](const QString &id, const char *rawJson) {
            ContentItem item{.kind = ContentItemKind::track, .id = id, .title = u"T "_s + id};
            item.raw = js(rawJson);
            return item;
        };
        // The first two rows share one file-item id, one under `clientKey` and one under `#fii`,
        // so a single look-up must serve both. The next three must not cause any: a key of digits
        // only, another service's track, and a row that already has its picture.
        rows.append(row(u"f1"_s, "{'type': 'MUSIC', 'clientKey': 'abcDEF_12'}"));
        rows.append(row(u"f2"_s, "{'source': 'ORVIA', '#fii': 'abcDEF_12'}"));
        rows.append(row(u"digits"_s, "{'type': 'ORVIA', 'clientKey': '12345678'}"));
        rows.append(row(u"tidal"_s, "{'type': 'TIDAL', 'playUrl': '/storage/t.flac'}"));
        rows.append(row(u"web"_s, "{'type': 'MUSIC', 'playUrl': '/storage/w.flac'}"));
        rows.last().imageUrl = u"https://img.example/w.jpg"_s;
        // Thirty candidates, well above the twelve path look-ups that are allowed, so the limit is
        // really reached.
        for (int i = 0; i < 30; ++i) {
            rows.append(row(u"p%1"_s.arg(i), "{'type': 'MUSIC'}"));
            rows.last().raw["playUrl"] = toStd(u"null/music/%1.flac"_s.arg(i));
        }
        const QList<ContentItem> input = rows;
        auto enriching = rig.sections->resolveTrackImages(input);

        // The path look-ups go five at a time, the next group only after the last answer.
        QList<int> groups;
        int answered = 0;
        while (answered < 12) {
            // Counts the requests so far: the one POST, those already answered, and the next five,
            // but at most 13 in all. The targets are 6, 11 and 13. A timeout leaves the loop, and
            // the group check below then fails.
            if (!rig.musicDb.waitForRequests(1 + answered + 5 > 13 ? 13 : 1 + answered + 5))
                break;
            // Gives a sixth request time to show up, which would make the recorded group too
            // large.
            QTest::qWait(50);
            const auto pending = rig.musicDb.pending();
            groups.append(int(pending.size()));
            for (const auto &exchange : pending) {
                const QString path = exchange->request().query.queryItemValue(u"filter_string"_s);
                Json answer = Json::object();
                Json track = Json::object();
                // The answer repeats the path asked for, so it can be matched to its row.
                track["#pat"] = toStd(path);
                track["#abi"] = "ABorPA";
                answer["tracks"] = Json::array({track});
                exchange->respondJson(200, answer);
                ++answered;
            }
        }
        const auto filled = ran(std::move(enriching));
        QVERIFY(filled);
        // 5 + 5 + 2 makes the twelve look-ups, with no group overlapping the one before.
        QCOMPARE(groups, (QList<int>{5, 5, 2}));
        int byIds = 0;
        int byPath = 0;
        for (const TestHttpRequest &request : rig.musicDb.requests()) {
            if (request.method == "POST")
                ++byIds;
            else if (request.query.queryItemValue(u"filter_type"_s) == u"path"_s)
                ++byPath;
        }
        QCOMPARE(byIds, 1);
        QCOMPARE(byPath, 12);
        const TestHttpRequest first = rig.musicDb.requests().first();
        // The id is sent once although two rows carry it.
        QVERIFY(first.json().value_or(Json()) == js("{'#trl': ['abcDEF_12']}"));
        const QString art
            = u"http://"_s + rig.connection.ip.value() + u":8000/v1/albumarts/1a/1a2b3c/0"_s;
        QCOMPARE(filled->at(0).imageUrl, std::optional(art));
        QCOMPARE(filled->at(1).imageUrl, std::optional(art));
        QVERIFY(!filled->at(2).imageUrl);
        QVERIFY(!filled->at(3).imageUrl);
        QCOMPARE(filled->at(4).imageUrl, std::optional(u"https://img.example/w.jpg"_s));
        QCOMPARE(filled->at(5).imageUrl, std::optional(art));
        // Rows 5 to 16 are the twelve looked up by path. Row 17 is the thirteenth candidate and
        // stays without a picture.
        QCOMPARE(filled->at(16).imageUrl, std::optional(art));
        QVERIFY(!filled->at(17).imageUrl);
        // "null/" stands for the root.
        QCOMPARE(rig.musicDb.requests().at(1).query.queryItemValue(
                     u"filter_string"_s, QUrl::FullyDecoded),
            u"/music/0.flac"_s);
    }

    void noStreamerMeansNoLibraryLookUps()
    {
        LinkedRig rig;
        QVERIFY(rig.rig.started);
        ContentItem item{.kind = ContentItemKind::track, .id = u"1"_s};
        // The row has both a file-item id and a path, so only the missing streamer can be the
        // reason that no look-up is made. It comes back unchanged.
        item.raw = js("{'type': 'MUSIC', 'clientKey': 'abcDEF_12', 'playUrl': '/a.flac'}");
        const auto filled = ran(rig.sections->resolveTrackImages({item}));
        QCOMPARE(filled, std::optional(QList<ContentItem>{item}));
        QCOMPARE(rig.musicDb.requestCount(), 0);
    }
};

} // namespace orvia::test::linked_sections_detail

using orvia::test::linked_sections_detail::OrviaLinkedSectionsTest;
ORVIA_TEST(OrviaLinkedSectionsTest)
#include "orvia_linked_sections_test.moc"
