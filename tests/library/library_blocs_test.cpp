/*
 * Drives the library's state holders against an in-memory cloud owned by FolderRig, and checks
 * both the state they show and the requests they send. The cases that need the cloud first check
 * that the rig started, then seed it, build a holder on the rig's `folders` and finish its tasks
 * with `run`. Overlapping calls are staged by holding the cloud's reads, waiting until the
 * expected number is held, and releasing them together. Sent requests pile up until clearRequests,
 * so an index such as value(1) depends on the calls made before it in the same case.
 */
#include "core/event_controller.h"
#include "library_rig.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/library/bloc/library_bloc.h"
#include "orvia_one/features/library/bloc/library_folder_content_add_bloc.h"
#include "orvia_one/features/library/bloc/library_folder_order_bloc.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using library_rig::FolderRig;
using library_rig::run;

// Keeps the list's order, so a comparison with the result checks the order of the folders as well
// as which ones are there.
QList<qint64> idsOf(const QList<LibraryFolder> &folders)
{
    QList<qint64> ids;
    for (const LibraryFolder &folder : folders)
        ids.append(folder.id);
    return ids;
}

QStringList titlesOf(const QList<ContentItem> &items)
{
    QStringList titles;
    for (const ContentItem &item : items)
        titles.append(item.title);
    return titles;
}

// Ids count up from `firstId`, while the names count from 1 whatever the ids are: a count of 2
// with a firstId of 9 gives 9 "Folder 1" and 10 "Folder 2".
void seedFolders(FolderRig &s, int count, qint64 firstId = 1)
{
    for (int i = 0; i < count; ++i)
        s.addFolder(firstId + i, u"Folder %1"_s.arg(i + 1));
}

// Builds an item by hand for the cases that need no cloud. `raw` is the record that the cloud id
// is looked up in first, and `id` is the item's own id, which stays empty unless a case is about
// falling back to it.
ContentItem pick(const QString &title, const QString &subtitle, Json raw, QString id = {})
{
    return ContentItem{.kind = ContentItemKind::track,
        .id = std::move(id),
        .title = title,
        .subtitle = subtitle,
        .raw = std::move(raw)};
}

// The state holders report failures as short keys in the message, so an expected error needs
// nothing but its key.
ErrorValue keyed(const QString &key)
{
    return ErrorValue{.message = key};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The library list, the folder order and the content-add state holders over the fake cloud.
class LibraryBlocsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First page of 10, then pages of 10 appended; 30 held reload as one page of 30, and the
    // next page after them is page 3.
    void pagesTheFolders()
    {
        FolderRig s;
        QVERIFY(s.started);
        // 34 folders make three full pages of 10 and a last one of 4, so the end is reached on a
        // page that is not full.
        seedFolders(s, 34);
        LibraryBloc bloc({.interceptor = s.folders});
        // The status is already loading before anything was asked, so a screen built on a new
        // holder does not first show an empty list.
        QCOMPARE(bloc.state().status, LibraryStatus::loading);
        QCOMPARE(*run(bloc.blocToFetch()), ResultValue<bool>::fromSuccess(true));
        QCOMPARE(bloc.state().folders.size(), 10);
        QCOMPARE(bloc.state().page, 0);
        QVERIFY(!bloc.state().hasReachedMax);
        QCOMPARE(*run(bloc.blocToLoadMore()), ResultValue<bool>::fromSuccess(true));
        QCOMPARE(*run(bloc.blocToLoadMore()), ResultValue<bool>::fromSuccess(true));
        QCOMPARE(bloc.state().folders.size(), 30);
        QCOMPARE(bloc.state().page, 2);
        s.net.cloud.clearRequests();
        // A reload replaces what is held with one request for the same amount: 30 folders held
        // give page 0 with size 30.
        QVERIFY(run(bloc.blocToFetch())->data);
        const TestHttpRequest reload = s.sentTo(u"/member/folders"_s).value(0);
        QCOMPARE(reload.query.queryItemValue(u"page"_s), u"0"_s);
        QCOMPARE(reload.query.queryItemValue(u"size"_s), u"30"_s);
        // The page number stays that of the last page of 10, not the 0 that was just asked for.
        // The next request is then page 3 of size 10, which starts at row 30. Had the number
        // become 0, the next request would be page 1 and bring rows 10 to 19 a second time.
        QCOMPARE(bloc.state().page, 2);
        QVERIFY(run(bloc.blocToLoadMore())->data);
        const TestHttpRequest more = s.sentTo(u"/member/folders"_s).value(1);
        QCOMPARE(more.query.queryItemValue(u"page"_s), u"3"_s);
        QCOMPARE(more.query.queryItemValue(u"size"_s), u"10"_s);
        QCOMPARE(bloc.state().folders.size(), 34);
        QVERIFY(bloc.state().hasReachedMax);
        // After the last page nothing more is asked.
        s.net.cloud.clearRequests();
        // A call with nothing left to load answers with an empty result, neither success nor
        // error, which callers can tell from a page that was really loaded.
        QCOMPARE(*run(bloc.blocToLoadMore()), ResultValue<bool>{});
        QCOMPARE(s.requestCount(), 0);
        bloc.close();
    }

    // The reload size follows the number of folders held but does not drop below one page: 7 held
    // folders are asked for again with size 10, not 7.
    void aFewFoldersReloadAsAFullPage()
    {
        FolderRig s;
        QVERIFY(s.started);
        seedFolders(s, 7);
        LibraryBloc bloc({.interceptor = s.folders});
        QVERIFY(run(bloc.blocToFetch())->data);
        QVERIFY(run(bloc.blocToFetch())->data);
        QCOMPARE(s.sentTo(u"/member/folders"_s).value(1).query.queryItemValue(u"size"_s), u"10"_s);
        QVERIFY(bloc.state().hasReachedMax);
    }

    // With no folders the first read already ends the paging, and the status is loaded, so an
    // empty library is told apart from a failed read.
    void aMemberWithoutFolders()
    {
        FolderRig s;
        QVERIFY(s.started);
        LibraryBloc bloc({.interceptor = s.folders});
        QVERIFY(run(bloc.blocToFetch())->data);
        QCOMPARE(
            bloc.state(), (LibraryState{.status = LibraryStatus::loaded, .hasReachedMax = true}));
    }

    // A failed read is no empty list: the error status keeps the folders shown and says why; a
    // failed next page keeps paging possible.
    void failedReadsSayLoadFailed()
    {
        FolderRig s;
        QVERIFY(s.started);
        seedFolders(s, 12);
        LibraryBloc bloc({.interceptor = s.folders});
        QVERIFY(run(bloc.blocToFetch())->data);
        // Makes just the next folder read fail, so the repeated call below reaches a working
        // cloud.
        s.cloud().failFolderReads(1);
        QCOMPARE(run(bloc.blocToLoadMore())->error, std::optional(keyed(u"load_failed"_s)));
        QVERIFY(!bloc.state().loadingMore);
        QVERIFY(!bloc.state().hasReachedMax);
        QCOMPARE(bloc.state().folders.size(), 10);
        // The retry must ask for the same page again. Had the failed call moved the page number
        // on, this one would ask for page 2 of size 10, find nothing there and leave the count at
        // 10 instead of 12.
        QVERIFY(run(bloc.blocToLoadMore())->data);
        QCOMPARE(bloc.state().folders.size(), 12);
        s.cloud().failFolderReads(1);
        QCOMPARE(run(bloc.blocToFetch())->error, std::optional(keyed(u"load_failed"_s)));
        QCOMPARE(bloc.state().status, LibraryStatus::error);
        QCOMPARE(bloc.state().folders.size(), 12);
        QVERIFY(bloc.state().hasReachedMax);
    }

    // Two calls at once must not fetch the same page twice, or its folders would be appended
    // twice.
    void aLoadMoreWhileOneRunsIsRefused()
    {
        FolderRig s;
        QVERIFY(s.started);
        seedFolders(s, 25);
        LibraryBloc bloc({.interceptor = s.folders});
        QVERIFY(run(bloc.blocToFetch())->data);
        s.cloud().holdFolderReads(true);
        // A QCoro task starts when it is created, so this call is already under way before
        // anything waits for it. The task is kept so that its result can be read after the
        // release.
        QCoro::Task<ResultValue<bool>> first = bloc.blocToLoadMore();
        QVERIFY(s.waitFor([&] { return s.cloud().heldFolderReads() == 1; }));
        // This answers although the cloud still holds its reads, which shows that the second call
        // neither waits for the first nor sends a read of its own.
        QCOMPARE(*run(bloc.blocToLoadMore()), ResultValue<bool>{});
        s.cloud().releaseFolderReads();
        QVERIFY(run(std::move(first))->data);
        QCOMPARE(bloc.state().folders.size(), 20);
    }

    void anotherStreamerReloadsUnlessLoading()
    {
        FolderRig s;
        QVERIFY(s.started);
        seedFolders(s, 3);
        // Declared before the bloc, which is given its address, so that it is destroyed after the
        // bloc.
        EventController events;
        LibraryBloc bloc({.interceptor = s.folders, .events = &events});
        s.cloud().holdFolderReads(true);
        bloc.add(LibraryFetchEvent{});
        QVERIFY(s.waitFor([&] { return s.cloud().heldFolderReads() == 1; }));
        // A switch to another streamer that arrives during a load starts no second one.
        events.publish(DeviceChangedEvent{.sameDevice = false, .switched = true});
        // That nothing happens cannot be waited for, so the case gives a wrong second read 100 ms
        // to show up before it counts.
        s.pause(100);
        QCOMPARE(s.cloud().heldFolderReads(), 1);
        s.cloud().releaseFolderReads();
        QVERIFY(s.waitFor([&] { return bloc.state().status == LibraryStatus::loaded; }));
        // The extra folder makes the reload visible: the state goes from 3 folders to 4 once the
        // list was read again.
        s.addFolder(9, u"New"_s);
        events.publish(DeviceChangedEvent{.sameDevice = true, .resync = true});
        events.publish(DeviceChangedEvent{.sameDevice = false, .switched = true});
        QVERIFY(s.waitFor([&] { return bloc.state().folders.size() == 4; }));
        // Two reads in all: the first fetch, and one reload for the two events published back to
        // back.
        QCOMPARE(s.sentTo(u"/member/folders"_s).size(), 2);
        bloc.close();
    }

    // `from` and `to` are positions counted from 0, and `to` is the place the folder has after the
    // move. The request names folders by id instead, so each row also gives the body that its
    // positions turn into.
    void movesFolders_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<qint64>>("order");
        QTest::addColumn<QByteArray>("body");
        // A move to position 0 has no folder in front of it, so the target id is 0 and isTop is
        // true.
        QTest::addRow("the fourth to the top")
            << 3 << 0 << QList<qint64>{4, 1, 2, 3, 5}
            << QByteArray(R"({"selectedFolderId":4,"targetFolderId":0,"isTop":true})");
        // Folder 1 ends at position 2, behind folder 3, so 3 is the target. The target is the
        // folder in front of the new place, not the one that held position 1 before.
        QTest::addRow("the first to the third place")
            << 0 << 2 << QList<qint64>{2, 3, 1, 4, 5}
            << QByteArray(R"({"selectedFolderId":1,"targetFolderId":3,"isTop":false})");
    }
    void movesFolders()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<qint64>, order);
        QFETCH(QByteArray, body);
        FolderRig s;
        QVERIFY(s.started);
        seedFolders(s, 5);
        LibraryFolderOrderBloc bloc(s.folders);
        QVERIFY(run(bloc.blocToFetch())->data);
        // Ordering works on positions in the whole list, so this holder asks for 200 folders at
        // once where the library list pages by 10.
        QCOMPARE(s.sentTo(u"/member/folders"_s).value(0).query.queryItemValue(u"size"_s), u"200"_s);
        // The call runs up to its first suspension right here, which is why the state can be
        // compared on the next line without turning the event loop.
        QCoro::Task<ResultValue<bool>> moving = bloc.blocToMove(from, to);
        // The new order shows before the cloud answers.
        QCOMPARE(idsOf(bloc.state().folders), order);
        QCOMPARE(*run(std::move(moving)), ResultValue<bool>::fromSuccess(true));
        QCOMPARE(s.folderIds(), order);
        QCOMPARE(library_rig::bodyText(s.sentTo(u"/member/folders/order"_s).value(0)),
            QString::fromUtf8(body));
    }

    void aRefusedMovePutsTheOrderBack()
    {
        FolderRig s;
        QVERIFY(s.started);
        seedFolders(s, 3);
        LibraryFolderOrderBloc bloc(s.folders);
        QVERIFY(run(bloc.blocToFetch())->data);
        // The move is shown before the answer comes, so a refusal has to restore the order from
        // before it, here 1, 2, 3 after folder 3 had been put on top.
        s.cloud().refuseFolderChanges(1);
        QCOMPARE(run(bloc.blocToMove(2, 0))->error, std::optional(keyed(u"folder_move_failed"_s)));
        QCOMPARE(idsOf(bloc.state().folders), (QList<qint64>{1, 2, 3}));
        s.net.cloud.clearRequests();
        // Three folders have the positions 0 to 2. A start of 3 or -1 and a target of 3 are all
        // turned down without a request, with the same error key as a refusal by the cloud. The
        // target 3 does not mean "behind the last one"; that place is 2.
        QCOMPARE(run(bloc.blocToMove(3, 0))->error, std::optional(keyed(u"folder_move_failed"_s)));
        QCOMPARE(run(bloc.blocToMove(-1, 0))->error, std::optional(keyed(u"folder_move_failed"_s)));
        QCOMPARE(run(bloc.blocToMove(0, 3))->error, std::optional(keyed(u"folder_move_failed"_s)));
        QCOMPARE(s.requestCount(), 0);
    }

    void deletesAFolderOnceTheCloudAgreed()
    {
        FolderRig s;
        QVERIFY(s.started);
        seedFolders(s, 3);
        LibraryFolderOrderBloc bloc(s.folders);
        QVERIFY(run(bloc.blocToFetch())->data);
        // The argument is a folder id, not a position: 2 removes the second folder and leaves 1
        // and 3, while position 2 would have been folder 3.
        QCOMPARE(*run(bloc.blocToDelete(2)), ResultValue<bool>::fromSuccess(true));
        QCOMPARE(idsOf(bloc.state().folders), (QList<qint64>{1, 3}));
        // Deleting an id that is gone is an error and leaves the list as it is.
        QCOMPARE(run(bloc.blocToDelete(2))->error, std::optional(keyed(u"folder_delete_failed"_s)));
        QCOMPARE(idsOf(bloc.state().folders), (QList<qint64>{1, 3}));
    }

    // A failed read changes the status but not the list, so the user can go on looking at the last
    // known folders.
    void aFailedOrderReadKeepsTheFolders()
    {
        FolderRig s;
        QVERIFY(s.started);
        seedFolders(s, 2);
        LibraryFolderOrderBloc bloc(s.folders);
        QVERIFY(run(bloc.blocToFetch())->data);
        s.cloud().failFolderReads(1);
        QVERIFY(run(bloc.blocToFetch())->error);
        QCOMPARE(bloc.state().status, LibraryFolderOrderStatus::error);
        QCOMPARE(bloc.state().folders.size(), 2);
    }

    // This holder answers success when there is nothing to load, both before the first page and
    // after the last, where LibraryBloc gives an empty result. Its `page` also differs: it is the
    // next page to ask for, so it is 1 after the first fetch, and the request that follows carries
    // page 1.
    void readsThePickListInPages()
    {
        FolderRig s;
        QVERIFY(s.started);
        s.addFavorites(u"track"_s, 70);
        LibraryFolderContentAddBloc bloc({.interceptor = s.folders,
            .folderType = u"TRACK"_s,
            .folderId = 5,
            .memberId = QString::number(s.net.member->id)});
        // Nothing before the first page.
        QCOMPARE(*run(bloc.blocToLoadMore()), ResultValue<bool>::fromSuccess(true));
        QCOMPARE(s.requestCount(), 0);
        QCOMPARE(*run(bloc.blocToFetch(u"TIDAL"_s)), ResultValue<bool>::fromSuccess(true));
        // 70 favourites at 50 a page come as 50 and then 20.
        QCOMPARE(bloc.state().items.size(), 50);
        QCOMPARE(bloc.state().page, 1);
        QVERIFY(bloc.state().hasMore);
        // The same media types again: nothing is asked.
        QCOMPARE(*run(bloc.blocToFetch(u"TIDAL"_s)), ResultValue<bool>::fromSuccess(true));
        QCOMPARE(s.requestCount(), 1);
        QVERIFY(run(bloc.blocToLoadMore())->data);
        QCOMPARE(bloc.state().items.size(), 70);
        QVERIFY(!bloc.state().hasMore);
        QCOMPARE(
            s.sentTo(u"/member/track/favorite"_s).value(1).query.queryItemValue(u"page"_s), u"1"_s);
        QCOMPARE(*run(bloc.blocToLoadMore()), ResultValue<bool>::fromSuccess(true));
        QCOMPARE(s.requestCount(), 2);
        // Other media types reload from the first page.
        QVERIFY(run(bloc.blocToFetch(u"QOBUZ"_s))->data);
        // The new items replace the old ones instead of being appended. Unlike the library list,
        // this reload goes back to a single first page of 50 although 70 were held.
        QCOMPARE(bloc.state().items.size(), 50);
        QCOMPARE(
            s.sentTo(u"/member/track/favorite"_s).value(2).query.queryItemValue(u"page"_s), u"0"_s);
    }

    // Overlapping reloads: only the newest one's page is shown; a page of more that a reload
    // overtook is dropped.
    void anOvertakenPageIsDropped()
    {
        FolderRig s;
        QVERIFY(s.started);
        s.addFavorites(u"album"_s, 60);
        LibraryFolderContentAddBloc bloc(
            {.interceptor = s.folders, .folderType = u"ALBUM"_s, .folderId = 5});
        // The first page must be in before the hold, or there would be no next page for
        // blocToLoadMore to ask for.
        QVERIFY(run(bloc.blocToFetch({}))->data);
        s.cloud().holdFolderReads(true);
        QCoro::Task<ResultValue<bool>> more = bloc.blocToLoadMore();
        QVERIFY(s.waitFor([&] { return s.cloud().heldFolderReads() == 1; }));
        // "A" and "B" differ from each other and from the first fetch because repeating the same
        // media types sends nothing. Waiting for the held count after each call fixes the order of
        // the three reads.
        QCoro::Task<ResultValue<bool>> first = bloc.blocToFetch(u"A"_s);
        QVERIFY(s.waitFor([&] { return s.cloud().heldFolderReads() == 2; }));
        QCoro::Task<ResultValue<bool>> second = bloc.blocToFetch(u"B"_s);
        QVERIFY(s.waitFor([&] { return s.cloud().heldFolderReads() == 3; }));
        QCOMPARE(bloc.state().status, LibraryFolderContentAddStatus::loading);
        s.cloud().releaseFolderReads();
        // The overtaken calls end with an empty result rather than an error, so their callers have
        // no failure to report.
        QCOMPARE(*run(std::move(more)), ResultValue<bool>{});
        QCOMPARE(*run(std::move(first)), ResultValue<bool>{});
        QCOMPARE(*run(std::move(second)), ResultValue<bool>::fromSuccess(true));
        // 60 favourites leave 10 for the second page. A count of 60 here would mean that the
        // overtaken page had been appended to the new list.
        QCOMPARE(bloc.state().items.size(), 50);
        QCOMPARE(bloc.state().mediaTypes, u"B"_s);
        QCOMPARE(bloc.state().page, 1);
    }

    void aPlaylistFolderPicksFromEitherList()
    {
        FolderRig s;
        QVERIFY(s.started);
        s.cloud().playlists().push_back(FolderRig::record(801, u"Mine"_s));
        const QString member = QString::number(s.net.member->id);
        LibraryFolderContentAddBloc playlists({.interceptor = s.folders,
            .folderType = u"playlist"_s,
            .folderId = 5,
            .memberId = member});
        QVERIFY(playlists.isPlaylist());
        QVERIFY(run(playlists.blocToFetch({}))->data);
        QCOMPARE(s.sentTo(u"/member/playlist"_s).size(), 1);
        // The switch is not awaited here, so the case follows it from outside: first the request
        // for the member's own playlists, then the loaded status. The request alone would be too
        // early, since its answer is not in the state yet.
        playlists.blocToChangeFavorite(false);
        QVERIFY(s.waitFor(
            [&] { return s.sentTo(u"/member/playlist/member/"_s + member).size() == 1; }));
        QVERIFY(s.waitFor(
            [&] { return playlists.state().status == LibraryFolderContentAddStatus::loaded; }));
        QCOMPARE(titlesOf(playlists.state().items), QStringList{u"Mine"_s});
        // The same choice again does nothing.
        playlists.blocToChangeFavorite(false);
        s.pause(50);
        QCOMPARE(s.requestCount(), 2);

        // A track folder reads its favourites whatever the switch says.
        s.addFavorites(u"track"_s, 2);
        // A second holder on the same rig, so the request counts below include those of the first
        // one.
        LibraryFolderContentAddBloc tracks({.interceptor = s.folders,
            .folderType = u"TRACK"_s,
            .folderId = 6,
            .memberId = member});
        QVERIFY(run(tracks.blocToFetch({}))->data);
        // The switch still causes a reload, but of the same favourites path: two reads there, and
        // the own playlists stay at the single read from before.
        tracks.blocToChangeFavorite(false);
        QVERIFY(s.waitFor([&] { return s.sentTo(u"/member/track/favorite"_s).size() == 2; }));
        QVERIFY(s.sentTo(u"/member/playlist/member/"_s + member).size() == 1);
    }

    void filtersTheLoadedItems_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("titles");
        QTest::addRow("blank keeps all")
            << u"   "_s << QStringList{u"Blue Train"_s, u"Kind"_s, u"So What"_s};
        QTest::addRow("any case, trimmed") << u"  BLUE "_s << QStringList{u"Blue Train"_s};
        // The word is in no title. It matches "Miles Davis" and "Davis", so the subtitle is
        // searched as well, and a part of it is enough.
        QTest::addRow("by subtitle only") << u"davis"_s << QStringList{u"Kind"_s, u"So What"_s};
        QTest::addRow("nothing matches") << u"zz"_s << QStringList{};
    }
    void filtersTheLoadedItems()
    {
        QFETCH(QString, query);
        // The filter depends on nothing but the items and the query in the state, so no holder or
        // cloud is needed.
        LibraryFolderContentAddState state{
            .items = {pick(u"Blue Train"_s, u"Coltrane"_s, {}),
                pick(u"Kind"_s, u"Miles Davis"_s, {}), pick(u"So What"_s, u"Davis"_s, {})},
            .query = query};
        QTEST(titlesOf(state.visibleItems()), "titles");
    }

    // In the first three rows the item's own id "k1" is no number, so the expected value can come
    // only from the raw record.
    void readsAnItemsCloudId_data()
    {
        QTest::addColumn<Json>("raw");
        QTest::addColumn<QString>("id");
        QTest::addColumn<std::optional<qint64>>("cloudId");
        QTest::addRow("a number") << Json{{"id", 1234}} << u"k1"_s << std::optional<qint64>(1234);
        // The fraction is dropped, not rounded: 12.9 gives 12.
        QTest::addRow("a real number is cut")
            << Json{{"id", 12.9}} << u"k1"_s << std::optional<qint64>(12);
        QTest::addRow("text") << Json{{"id", "77"}} << u"k1"_s << std::optional<qint64>(77);
        QTest::addRow("none: the item's own id")
            << Json::object() << u"88"_s << std::optional<qint64>(88);
        // "k88" is not read as 88: the whole text must be a number, otherwise there is no cloud
        // id.
        QTest::addRow("none at all") << Json::object() << u"k88"_s << std::optional<qint64>();
    }
    void readsAnItemsCloudId()
    {
        QFETCH(Json, raw);
        QFETCH(QString, id);
        QTEST(LibraryFolderContentAddState::idOf(pick(u"T"_s, {}, raw, id)), "cloudId");
    }

    // Ticks stay through reloads; a second tick takes one back; a submit sends the ticks in
    // the order they were made, and refuses when there are none or while one runs.
    void addsTheTickedItems()
    {
        FolderRig s;
        QVERIFY(s.started);
        s.addFolder(5, u"Jazz"_s);
        // The favourites get the ids 500, 501 and 502, counted up from the last argument.
        s.addFavorites(u"track"_s, 3, 500);
        LibraryFolderContentAddBloc bloc(
            {.interceptor = s.folders, .folderType = u"TRACK"_s, .folderId = 5});
        // A submit with no ticks answers success with false, which means "nothing added". The same
        // value comes back while another submit runs and when the cloud refuses, so callers cannot
        // tell these cases apart by the result.
        QCOMPARE(*run(bloc.blocToSubmit()), ResultValue<bool>::fromSuccess(false));
        QVERIFY(run(bloc.blocToFetch({}))->data);
        // Ticked against the order of the list, so that 502, 500 below can come only from the
        // order of the ticks. 501 is ticked and taken back, and leaves no gap.
        bloc.blocToToggle(502);
        bloc.blocToToggle(500);
        bloc.blocToToggle(501);
        bloc.blocToToggle(501);
        QVERIFY(run(bloc.blocToFetch(u"TIDAL"_s))->data);
        QCOMPARE(bloc.state().selectedIds, (QList<qint64>{502, 500}));
        s.net.cloud.clearRequests();
        QCoro::Task<ResultValue<bool>> adding = bloc.blocToSubmit();
        // The flag is set before the task first suspends, so a second press is refused even when
        // it follows at once. The single add request counted below confirms that.
        QVERIFY(bloc.state().isAdding);
        QCOMPARE(*run(bloc.blocToSubmit()), ResultValue<bool>::fromSuccess(false));
        QCOMPARE(*run(std::move(adding)), ResultValue<bool>::fromSuccess(true));
        QVERIFY(!bloc.state().isAdding);
        QCOMPARE(s.contentIds(5), (QList<qint64>{502, 500}));
        QCOMPARE(s.sentTo(u"/member/folders/5/add"_s).size(), 1);
        // A successful add does not clear the ticks, so the refused submit that follows still has
        // something to send.
        QCOMPARE(bloc.state().selectedIds, (QList<qint64>{502, 500}));
        s.cloud().refuseFolderChanges(1);
        QCOMPARE(*run(bloc.blocToSubmit()), ResultValue<bool>::fromSuccess(false));
    }
};

} // namespace orvia::test

using orvia::test::LibraryBlocsTest;
// The moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file.
ORVIA_TEST(LibraryBlocsTest)
#include "library_blocs_test.moc"
