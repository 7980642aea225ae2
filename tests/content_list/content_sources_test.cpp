/*
 * Drives ContentAllBloc and ContentPageFetcher against three kinds of repository: a counting stub,
 * a cloud rig and a fake Tidal service. The bloc tests run fetch(true) first, then loadMore,
 * refresh or a search, and compare the bloc's state with the requests the fake side recorded, so a
 * page asked twice or at a wrong offset shows up. The last three tests use the fetcher directly
 * for page sizes, sort keys and item kinds. A test builds its own rig and declares it before the
 * blocs that work on it, so the rig outlives them.
 */
#include "test_registry.h"

#include "content_list_rig.h"
#include "music_library_rig.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"
#include "tidal/tidal_source_rig.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace content_list_rig;

// A source of no particular kind: its plain view-all is counted and answers `items` items
// from the offset, once `release` (when set) is completed.
class CountingSource : public ContentRepository
{
public:
    // The call is logged before anything is awaited, so a test can see what was asked while the
    // answer is still held back.
    QCoro::Task<QList<ContentItem>> viewAll(
        ContentViewAll link, std::optional<int> limit, int offset) override
    {
        // Offset 50 with a limit of 50 is logged as "list 50+50"; a call without a limit ends in
        // "+-1".
        asked.append(link.path + u' ' + QString::number(offset) + u'+'
            + QString::number(limit.value_or(-1)));
        // The completer is copied out of the field, so a suspended call keeps its own handle and
        // does not read the field again when it resumes.
        if (const std::optional<Completer<>> wait = release)
            co_await wait->future();
        QList<ContentItem> page;
        // With 70 items, offset 50 and limit 50 the loop runs to min(70, 100), giving the 20 ids
        // "50" to "69". An offset at or past the end gives an empty page, and a missing limit
        // counts as 50.
        for (int i = offset; i < std::min(items, offset + limit.value_or(50)); ++i)
            page.append(ContentItem{.kind = ContentItemKind::album, .id = QString::number(i)});
        co_return page;
    }

    QStringList asked;
    // Left at 0 by tests that look only at what was asked: the answers are then empty pages.
    int items = 0;
    // One completer holds back all calls made while it is set, so completing it once lets them all
    // answer. Unset, calls answer without waiting.
    std::optional<Completer<>> release;
};

Json tidalAlbums(int count)
{
    // Made an array up front, so a count of 0, as in TidalList(0), still yields an empty list
    // under "items".
    Json list = Json::array();
    // Ids start at 1: the first entry is {"item": {"id": 1, "title": "Album 1"}}.
    for (int id = 1; id <= count; ++id)
        list.push_back(Json{{"item", {{"id", id}, {"title", "Album " + std::to_string(id)}}}});
    return Json{{"items", std::move(list)}};
}

// The Tidal source with a favourite-album list of `count` albums and the fake's playlist
// search: "blue" finds three playlists, two a page, each page linking the next.
struct TidalList
{
    explicit TidalList(int count)
    {
        s.r.tidal.setRecord(u"/v1/users/4711/favorites/albums"_s, tidalAlbums(count));
        FakeTidal &tidal = s.r.tidal;
        for (const char *uuid : {"pa", "pb", "pc"}) {
            const QString id = QString::fromLatin1(uuid);
            // Playlist "pa" points to artwork "art-pa", and the artworks record set further down
            // answers with an empty list.
            tidal.setRecord(u"/v2/playlists/"_s + id + u"/relationships/coverArt"_s,
                Json{{"data", Json::array({Json{{"id", "art-" + std::string(uuid)}}})}});
            tidal.addPlaylist(id, u"Blue "_s + id, 1);
        }
        const auto playlist = [](const char *id) {
            return Json{{"id", id}, {"type", "playlists"},
                {"attributes", {{"name", std::string("Blue ") + id}}}};
        };
        // The details are recorded under the exact id list of one page, "pa,pb" and then "pc".
        // Changing the ids, their order or the two-a-page split means changing these keys too.
        tidal.setRecord(u"/v2/playlists?filter[id]=pa,pb"_s,
            Json{{"data", Json::array({playlist("pa"), playlist("pb")})}});
        tidal.setRecord(
            u"/v2/playlists?filter[id]=pc"_s, Json{{"data", Json::array({playlist("pc")})}});
        tidal.setRecord(u"/v2/artworks"_s, Json{{"data", Json::array()}});
    }

    // The bloc works on s.source, so the TidalList has to live longer than the bloc returned.
    std::unique_ptr<ContentAllBloc> open(ContentAllSource source)
    {
        return std::make_unique<ContentAllBloc>(
            ContentAllBloc::Inputs{.repository = s.source, .source = std::move(source)});
    }

    tidal_test_support::SourceRig s;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ContentSourcesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // 250 playlists in pages of 100 give 100, 200 and then 250 items, so one fetch and two
    // loadMore calls reach the end.
    void cloudListsPageByPageNumber()
    {
        CloudHomeRig cloud;
        QVERIFY(cloud.rig.started);
        cloud.seedPlaylists(250);
        ContentAllBloc bloc(
            {.repository = *cloud.home, .source = viewAllSource(u"favorite_playlist"_s)});
        QVERIFY(answerOf(bloc.fetch(true)));
        QCOMPARE(bloc.state().items.size(), 100);
        // The total is known from the first page, while 150 items are still to come.
        QCOMPARE(bloc.state().total, std::optional(250));
        QVERIFY(answerOf(bloc.loadMore()));
        QVERIFY(answerOf(bloc.loadMore()));
        QCOMPARE(bloc.state().items.size(), 250);
        QCOMPARE(bloc.state().items.last().title, u"Playlist 250"_s);
        QVERIFY(bloc.state().hasReachedMax);
        // Offsets 0, 100 and 200 of pages of 100.
        QCOMPARE(cloud.playlistPagesAsked(), (QList<int>{0, 1, 2}));
        // Goes through all requests the cloud received, so one with another size, or with none,
        // fails the test.
        for (const TestHttpRequest &request : cloud.rig.cloud.requests())
            QCOMPARE(request.query.queryItemValue(u"size"_s), u"100"_s);
    }

    void aClientSearchLoadsEveryPage()
    {
        CloudHomeRig cloud;
        QVERIFY(cloud.rig.started);
        cloud.seedPlaylists(250);
        ContentAllBloc bloc(
            {.repository = *cloud.home, .source = viewAllSource(u"favorite_playlist"_s)});
        QVERIFY(bloc.usesClientSearch());
        QVERIFY(answerOf(bloc.fetch(true)));
        // A blank query is kept in the state as typed, but it sets off no paging: the count of
        // pages asked stays at 1.
        bloc.blocToSearch(u"  "_s);
        QCOMPARE(bloc.state().query, u"  "_s);
        QCOMPARE(cloud.playlistPagesAsked().size(), 1);
        bloc.blocToSearch(u"Playlist 24"_s);
        // The search loads the remaining pages in the background, so the test polls the state
        // until the end of the list is reached.
        QVERIFY(waitUntil([&] { return bloc.state().hasReachedMax; }));
        // The state keeps all 250 items beside the query; the search does not narrow the list held
        // here.
        QCOMPARE(bloc.state().items.size(), 250);
        QCOMPARE(bloc.state().query, u"Playlist 24"_s);
        QCOMPARE(cloud.playlistPagesAsked(), (QList<int>{0, 1, 2}));
    }

    void aServerSearchedListDoesNotPageForTheQuery()
    {
        CloudHomeRig cloud;
        QVERIFY(cloud.rig.started);
        cloud.seedPlaylists(250);
        ContentAllBloc bloc(
            {.repository = *cloud.home, .source = viewAllSource(u"home_popular_playlist"_s)});
        QVERIFY(!bloc.usesClientSearch());
        QVERIFY(answerOf(bloc.fetch(true)));
        // Counted after the first fetch, whose own requests must not be mistaken for ones the
        // search caused.
        const qsizetype asked = cloud.rig.cloud.requests().size();
        bloc.blocToSearch(u"Playlist"_s);
        QCOMPARE(bloc.state().query, u"Playlist"_s);
        // That no request is sent can only be seen by giving one time to go out before counting
        // again.
        QTest::qWait(100);
        QCOMPARE(cloud.rig.cloud.requests().size(), asked);
    }

    void cloudListsOfAnotherSourceGoToTheCloud()
    {
        CloudHomeRig cloud;
        QVERIFY(cloud.rig.started);
        cloud.seedPlaylists(3);
        CountingSource other;
        // Stands in as the bloc's main repository; an empty log afterwards proves that the
        // favourites came from homeFallback.
        ContentAllBloc favourites({.repository = other,
            .source = viewAllSource(u"favorite_playlist"_s),
            .homeFallback = cloud.home.get()});
        QVERIFY(answerOf(favourites.fetch(true)));
        QCOMPARE(favourites.state().items.size(), 3);
        QVERIFY(other.asked.isEmpty());
        // The playlists a track is on are the source's own unless the list is the cloud's.
        ContentAllBloc onPlaylist({.repository = other,
            .source = viewAllSource(u"orvia|on_playlist|42"_s),
            .homeFallback = cloud.home.get()});
        QVERIFY(answerOf(onPlaylist.fetch(true)));
        QCOMPARE(other.asked, QStringList{u"orvia|on_playlist|42 0+100"_s});
        // The stub has no items, so this also shows that an empty first page ends as loaded.
        QCOMPARE(onPlaylist.state().status, ContentAllStatus::loaded);
        // Lists that never page ask nothing to seek by letter.
        QCOMPARE(*answerOf(favourites.seekLetter(u"A"_s)), std::optional<int>());
    }

    void identicalFirstPagesAreAskedOnce()
    {
        CountingSource source;
        source.items = 70;
        // Holds the first request open, so that b asks for the same list while a's page is still
        // on its way.
        source.release = Completer<>();
        // Sharing works through this one object, handed to all three blocs; the list key then
        // decides which of them share a page.
        const auto shared = std::make_shared<ContentFirstPages>();
        const auto open = [&](const QString &key) {
            return std::make_unique<ContentAllBloc>(ContentAllBloc::Inputs{
                .repository = source, .source = viewAllSource(key), .firstPages = shared});
        };
        const auto a = open(u"list"_s);
        const auto b = open(u"list"_s);
        const auto c = open(u"other"_s);
        auto first = a->fetch(true);
        auto second = b->fetch(true);
        auto third = c->fetch(true);
        // Three fetches led to two calls: a and b share "list", while c has a key of its own. The
        // tasks run up to their first wait when called, so the log can be read at once.
        QCOMPARE(source.asked, (QStringList{u"list 0+50"_s, u"other 0+50"_s}));
        source.release->complete();
        QVERIFY(answerOf(std::move(first)));
        QVERIFY(answerOf(std::move(second)));
        QVERIFY(answerOf(std::move(third)));
        QCOMPARE(a->state().items.size(), 50);
        QCOMPARE(b->state().items.size(), 50);
        // A later page is never shared.
        source.release.reset();
        auto more = a->loadMore();
        auto again = b->loadMore();
        QVERIFY(answerOf(std::move(more)));
        QVERIFY(answerOf(std::move(again)));
        // Skips the two first-page entries. Both blocs asked for offset 50 themselves, though
        // their keys are equal and their calls overlapped.
        QCOMPARE(source.asked.mid(2), (QStringList{u"list 50+50"_s, u"list 50+50"_s}));
        // The second page brought 20 of the 50 items asked for, and the list is then at its end.
        QCOMPARE(a->state().items.size(), 70);
        QVERIFY(a->state().hasReachedMax);
    }

    // The fake has three matches in pages of two, so the second page can be reached only through
    // the link the first one carried.
    void aCursorSearchPagesFromWhereTheLastPageEnded()
    {
        TidalList tidal(0);
        QVERIFY(tidal.s.r.started);
        const auto bloc = tidal.open(ContentAllSource{
            ContentAllSearch{.query = u"blue"_s, .kind = ContentItemKind::playlist}});
        QVERIFY(answerOf(bloc->fetch(true)));
        QCOMPARE(idsOf(bloc->state().items), (QStringList{u"pa"_s, u"pb"_s}));
        QCOMPARE(bloc->state().total, std::optional(3));
        // The offset counts the items that arrived, here 2, and with a total of 3 the list is not
        // yet at its end.
        QCOMPARE(bloc->state().offset, 2);
        QVERIFY(!bloc->state().hasReachedMax);
        QVERIFY(answerOf(bloc->loadMore()));
        QCOMPARE(idsOf(bloc->state().items), (QStringList{u"pa"_s, u"pb"_s, u"pc"_s}));
        QVERIFY(bloc->state().hasReachedMax);
    }

    void tidalListsPageByOffset()
    {
        TidalList tidal(120);
        QVERIFY(tidal.s.r.started);
        const auto bloc = tidal.open(viewAllSource(u"users/4711/favorites/albums"_s, u"ALBUM"_s));
        QVERIFY(answerOf(bloc->fetch(true)));
        QVERIFY(answerOf(bloc->loadMore()));
        QVERIFY(answerOf(bloc->loadMore()));
        QCOMPARE(bloc->state().items.size(), 120);
        QVERIFY(bloc->state().hasReachedMax);
        // Pages of 50 over 120 albums: the offsets 0, 50 and 100 bring 50, 50 and 20 items.
        QCOMPARE(
            tidal.s.offsetsAsked(u"/v1/users/4711/favorites/albums"_s), (QList<int>{0, 50, 100}));
        QCOMPARE(bloc->state().items.first().kind, ContentItemKind::album);
    }

    void aRefreshDropsTheLoadMoreOnItsWay()
    {
        TidalList tidal(120);
        QVERIFY(tidal.s.r.started);
        const auto bloc = tidal.open(viewAllSource(u"users/4711/favorites/albums"_s, u"ALBUM"_s));
        QVERIFY(answerOf(bloc->fetch(true)));
        QCOMPARE(bloc->state().items.size(), 50);

        tidal.s.r.tidal.hold(u"/v1/users/4711/favorites/albums"_s);
        auto more = bloc->loadMore();
        // The load-more request must have reached the fake before the refresh starts, or the two
        // would not overlap.
        QVERIFY(waitUntil([&] { return tidal.s.r.tidal.heldCount() == 1; }));
        QVERIFY(bloc->state().loadingMore);
        auto refresh = bloc->refresh();
        // Two held requests mean that the refresh went out without waiting for the older page.
        QVERIFY(waitUntil([&] { return tidal.s.r.tidal.heldCount() == 2; }));
        QVERIFY(bloc->state().refreshing);
        // Ends the holding before the release: the last loadMore of this test has to be answered
        // without another release.
        tidal.s.r.tidal.hold(QString());
        tidal.s.r.tidal.release();
        // The overtaken load-more still has to finish its task, even though its page is not used.
        QVERIFY(answerOf(std::move(more)));
        QVERIFY(answerOf(std::move(refresh)));
        // The page after the old window was dropped: the refresh's window is the list.
        QCOMPARE(bloc->state().items.size(), 50);
        // An offset of 100 here would mean the late page had still moved the window on, and the
        // next page would skip items 51 to 100.
        QCOMPARE(bloc->state().offset, 50);
        QVERIFY(!bloc->state().loadingMore);
        QVERIFY(!bloc->state().refreshing);
        QVERIFY(!bloc->state().hasReachedMax);
        // Paging goes on from there.
        QVERIFY(answerOf(bloc->loadMore()));
        QCOMPARE(bloc->state().items.size(), 100);
    }

    void seedsStayWhenTheFirstPageIsEmpty()
    {
        TidalList tidal(0);
        QVERIFY(tidal.s.r.started);
        const QList<ContentItem> seeds{
            tidal_test_support::itemOf(ContentItemKind::playlist, u"seed"_s)};
        const auto bloc = tidal.open(ContentAllSource{ContentAllSearch{
            .query = u"nothing"_s, .kind = ContentItemKind::playlist, .seeds = seeds}});
        // The seeds are shown from construction on, before any fetch, with loadingMore telling
        // that more may come.
        QVERIFY(bloc->state().loadingMore);
        QCOMPARE(bloc->state().items, seeds);
        QVERIFY(answerOf(bloc->fetch(true)));
        QCOMPARE(bloc->state().items, seeds);
        // The empty answer neither clears the seeds nor marks the list as finished.
        QVERIFY(!bloc->state().hasReachedMax);
        QVERIFY(!bloc->state().loadingMore);
    }

    // "first" is the limit at offset 0 and "later" the one at offset 3000; "library" picks the
    // repository, since the limit depends on it as well as on the key.
    void pageSizes_data()
    {
        QTest::addColumn<bool>("library");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("later");
        QTest::addRow("albums") << true << u"albums"_s << 1000 << 1000;
        // The key starts with the same list name as the row above but carries a folder path, which
        // brings the limit down from 1000 to 500.
        QTest::addRow("albums of a favourite folder")
            << true << u"albums|album|asc||||| /storage/usb1/Jazz"_s << 500 << 500;
        QTest::addRow("recommendation") << true << u"recommend|lossless:1"_s << 300 << 300;
        // The one row whose limit depends on the offset: 3000 tracks at first, then 1000 a page.
        QTest::addRow("tracks") << true << u"tracks|title|asc"_s << 3000 << 1000;
        QTest::addRow("artists") << true << u"artists"_s << 1000 << 1000;
        QTest::addRow("another library list") << true << u"folders"_s << 50 << 50;
        QTest::addRow("track folder") << false << u"library_folder:17:track"_s << 500 << 500;
        QTest::addRow("album folder") << false << u"library_folder:17:album"_s << 50 << 50;
        // Without a type the folder gets the 500 of a track folder, not the 50 of an album folder.
        QTest::addRow("folder without a type") << false << u"library_folder:17"_s << 500 << 500;
        QTest::addRow("recent tracks") << false << u"orvia|recent|track|"_s << 100 << 100;
        QTest::addRow("recent albums") << false << u"orvia|recent|album|"_s << 50 << 50;
        QTest::addRow("favourites") << false << u"favorite_track"_s << 100 << 100;
        QTest::addRow("anything else") << false << u"users/4711/playlists"_s << 50 << 50;
    }
    void pageSizes()
    {
        QFETCH(bool, library);
        QFETCH(QString, key);
        music_library_rig::LibraryRig rig;
        CountingSource other;
        // The two operands have unrelated types; casting both to the base reference gives the
        // conditional a common type and keeps it from copying.
        ContentRepository &source = library ? static_cast<ContentRepository &>(rig.content)
                                            : static_cast<ContentRepository &>(other);
        const ContentPageFetcher fetcher({.repository = source, .source = viewAllSource(key)});
        QTEST(fetcher.pageLimitAt(0), "first");
        // 3000 is where the second page of tracks begins after a full first one.
        QTEST(fetcher.pageLimitAt(3000), "later");
        QCOMPARE(ContentPageFetcher::defaultPageLimit(
                     other, ContentAllSource{ContentAllSearch{.query = u"q"_s}}),
            50);
    }

    void theSortsEnterTheKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("qobuzIndex");
        QTest::addColumn<QString>("asked");
        QTest::addRow("favourites by title")
            << u"favorite_track"_s << u"TITLE_ASC"_s << 0 << u"favorite_track:TITLE_ASC"_s;
        // The "_RECENT" suffix stands for the list's own order and adds nothing to the key.
        QTest::addRow("favourites by recent")
            << u"favorite_track"_s << u"_RECENT"_s << 0 << u"favorite_track"_s;
        // Index 1 replaces the direction already in the key: "desc" becomes "asc".
        QTest::addRow("releases oldest first")
            << u"qobuzreleases|77|release_date|desc"_s << u"_RECENT"_s << 1
            << u"qobuzreleases|77|release_date|asc"_s;
        // A key that names no sort gets the field and direction filled in; index 0 gives "desc".
        QTest::addRow("releases without a suffix") << u"qobuzreleases|77"_s << u"_RECENT"_s << 0
                                                   << u"qobuzreleases|77|release_date|desc"_s;
        // Both sorts are set here, yet a key that is neither a favourites nor a releases list
        // comes back unchanged.
        QTest::addRow("another list")
            << u"users/4711/playlists"_s << u"TITLE_ASC"_s << 1 << u"users/4711/playlists"_s;
    }
    void theSortsEnterTheKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, suffix);
        QFETCH(int, qobuzIndex);
        const ContentViewAll asked = ContentPageFetcher::effectiveViewAll(
            {.path = key, .type = u"T"_s},
            ContentListSorts{.favoriteSortSuffix = suffix, .qobuzReleaseSortIndex = qobuzIndex});
        QTEST(asked.path, "asked");
        QCOMPARE(asked.type, u"T"_s);
    }

    void viewAllItemsAreForcedToTheListsKind()
    {
        CountingSource other;
        const ContentPageFetcher fetcher(
            {.repository = other, .source = viewAllSource(u"x"_s, u"ALBUM"_s)});
        const ContentItem album{.kind = ContentItemKind::album, .id = u"a"_s};
        const ContentItem playlist{.kind = ContentItemKind::playlist, .id = u"p"_s};
        // When some items have the list's kind, the others are dropped: of album, playlist, album
        // two remain.
        QCOMPARE(fetcher.applyViewAllType({album, playlist, album}).size(), 2);
        // When no item has the list's kind, none is dropped for it; they are relabelled instead,
        // so the first playlist comes back as an album.
        const auto relabelled = fetcher.applyViewAllType({playlist, playlist});
        QCOMPARE(relabelled.first().kind, ContentItemKind::album);
    }
};

} // namespace orvia::test

using orvia::test::ContentSourcesTest;
// The .moc include after this is needed because the Q_OBJECT class is defined in a .cpp file.
ORVIA_TEST(ContentSourcesTest)

#include "content_sources_test.moc"
