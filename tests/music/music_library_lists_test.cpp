/*
 * Checks the library's long lists and its database search from two sides: what a call returns, and
 * which requests it caused. Most slots build their own `LibraryRig`, run one coroutine of
 * `rig.content` to its end with `run`, and then read the requests the fake streamer recorded. The
 * window scan behind the search is also tested without a streamer: `scriptedWindow` and
 * `tableWindow` serve as its fetch function and note the cursors they are given in state held by a
 * shared pointer. Data slots feed the test slot of the same name, and the columns are looked up by
 * name, so a name or type must be changed in both.
 */
#include "core/lenient_json.h"
#include "music_library_rig.h"
#include "services_streamer/streamer_test_support.h"
#include "sources/music/music_db_search_page.h"
#include "sources/music/music_library.h"
#include "sources/music/music_library_items.h"
#include "sources/music/music_source.h"
#include "test_registry.h"

#include <QTest>
#include <QUrlQuery>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test::music_library_lists_detail {

using namespace streamer_test_support;
using music_library_rig::LibraryRig;

using music_library_rig::queryWords;

// The GET requests of the music database, in order.
QList<FakeStreamerRequest> databaseReads(const FakeStreamer &fake)
{
    // Filters by port and by method, so traffic to other services is left out, and so is the
    // reshuffle before a random list: the shuffle test counts exactly one read here although a
    // reshuffle was recorded too.
    QList<FakeStreamerRequest> reads;
    for (const FakeStreamerRequest &request : fake.requests()) {
        if (request.port == streamer_port::MusicDatabase && request.request.method == "GET")
            reads.append(request);
    }
    return reads;
}

QStringList listedTitles(const QList<ContentItem> &items)
{
    QStringList out;
    for (const ContentItem &item : items)
        out.append(item.title);
    return out;
}

// A scripted table for the window scan: each window is given by its matches and paging
// numbers; the cursors asked for are recorded.
struct ScriptedWindow
{
    // How many matches the window yields. Their values are not scripted; `scriptedWindow` numbers
    // them.
    int matches = 0;
    bool eof = false;
    // Left unset, the window reports the cursor it was asked for as its first row.
    std::optional<int> reqFirst = {};
    // The last row the window covered. The scan goes on one row after it: 9999 leads to the cursor
    // 10000.
    std::optional<int> reqLast = {};
    // The window's size, which matters when `reqLast` is missing: the scan then moves to the first
    // row plus this size.
    std::optional<int> reqMax = {};
    // The table's own count of matches. It can exceed the matches handed out, and the larger
    // number is then the page's total.
    std::optional<int> total = {};
};

// The state that outlives a single window call: a test keeps one pointer and the fetch lambda
// another, so the cursors can still be read after the scan has finished.
struct Script
{
    QList<ScriptedWindow> windows = {};
    QList<int> cursors = {};
    int next = 0;
    // The last match number given out. It runs on across windows, so three windows of 25 hold 1 to
    // 25, 26 to 50 and 51 to 75, and a test can tell from the items which windows they came from.
    int label = 0;
};

// Plays the next window of the script whatever the cursor is; the cursor is noted and serves as
// the default first row. The pointer is taken by value because a coroutine keeps its own copy of
// such a parameter, which holds the script alive while it runs.
QCoro::Task<DbSearchWindow<int>> scriptedWindow(std::shared_ptr<Script> script, int cursor)
{
    script->cursors.append(cursor);
    // Past the last scripted window this gives an empty one at the end of the table, so a scan
    // that asks too often still stops, and the extra cursor shows up in the comparison.
    const ScriptedWindow shape = script->windows.value(script->next++, ScriptedWindow{.eof = true});
    DbSearchWindow<int> window{.eof = shape.eof,
        .reqFirstItemIdx = shape.reqFirst.value_or(cursor),
        .reqLastItemIdx = shape.reqLast,
        .reqMaxItemCount = shape.reqMax,
        .totalItemCount = shape.total};
    for (int i = 0; i < shape.matches; ++i)
        window.items.append(++script->label);
    co_return window;
}

// Both ends are included: `range(1, 3)` is 1, 2, 3. A `from` above `to` gives an empty list.
QList<int> range(int from, int to)
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out.append(i);
    return out;
}

// A table of three windows of 10000 rows with 25 matches each, numbered from 1 across the
// table: the window at `cursor` whatever was asked before; the cursors asked are recorded.
QCoro::Task<DbSearchWindow<int>> tableWindow(std::shared_ptr<QList<int>> cursors, int cursor)
{
    cursors->append(cursor);
    // Whole division finds the window: cursor 10000 gives index 1 and the matches 26 to 50, cursor
    // 20000 gives index 2 and 51 to 75.
    const int index = cursor / 10'000;
    // The end and the total of 75 are told from the third window on. A page that stops in an
    // earlier window therefore cannot know the total, which the tests expect as an empty optional.
    DbSearchWindow<int> window{.eof = index >= 2,
        .reqFirstItemIdx = cursor,
        .reqLastItemIdx = cursor + 9'999,
        .totalItemCount = index >= 2 ? std::optional<int>(75) : std::nullopt};
    window.items = range(index * 25 + 1, index * 25 + 25);
    co_return window;
}

// The first_item_idx of each track window the fake was asked for.
QList<int> trackWindowStarts(const FakeStreamer &fake)
{
    // A request without `first_item_idx`, such as one by letter, would count as 0 here, because an
    // empty text converts to 0.
    QList<int> starts;
    for (const FakeStreamerRequest &request : fake.requestsTo(u"/v1/tracks"_s)) {
        if (request.request.method == "GET")
            starts.append(request.request.query.queryItemValue(u"first_item_idx"_s).toInt());
    }
    return starts;
}

} // namespace orvia::test::music_library_lists_detail

// The macro specialises a Qt template, so it has to stand outside the namespaces and ahead of the
// test class that uses these types as data columns. That is also why the helpers sit in a named
// namespace that can be spelled out here.
Q_DECLARE_METATYPE(QList<orvia::test::music_library_lists_detail::ScriptedWindow>)
Q_DECLARE_METATYPE(orvia::ContentItemKind)
Q_DECLARE_METATYPE(orvia::MusicAlbum)

namespace orvia::test {

using namespace music_library_lists_detail;

// The library's long lists against the fake streamer's library: which request each view-all
// path makes, the deferred total, the letter jump, the shuffle fetch and the search scan.
class MusicLibraryListsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // For albums and tracks the path's fields, split at `|`, are the list, the sort, the order,
    // the letter and then the filters; an empty field falls back to the default. Artists and
    // genres also have a shorter form whose second field is the order. The rows pin down how these
    // fields become the query of the database.
    void eachPathAsksForItsList_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("endpoint");
        // Not fetched in the test body: `QTEST` looks this column up by its name when it compares.
        QTest::addColumn<QString>("query");
        // Whether the page promises a total that is counted separately. In these rows that holds
        // for album and track lists read from offset 0 without a letter, and not for the tracks of
        // one genre.
        QTest::addColumn<bool>("deferred");

        QTest::addRow("albums from the start count their total")
            << u"albums"_s << 1000 << 0 << u"/v1/albums"_s
            << u"first_item_idx=0 max_item_count=1000 sort=album order=asc"_s << true;
        // The total belongs to the list and not to the page, so a page from row 1000 does not have
        // it counted again.
        QTest::addRow("a later album page does not")
            << u"albums"_s << 1000 << 1000 << u"/v1/albums"_s
            << u"first_item_idx=1000 max_item_count=1000 sort=album order=asc"_s << false;
        QTest::addRow("albums:desc")
            << u"albums:desc"_s << 1000 << 0 << u"/v1/albums"_s
            << u"first_item_idx=0 max_item_count=1000 sort=album order=desc"_s << true;
        // The suffix sets the order just for a path that has no order field of its own; here the
        // third field, `asc`, decides.
        QTest::addRow("a written order wins over :desc")
            << u"albums:desc|album|asc"_s << 1000 << 0 << u"/v1/albums"_s
            << u"first_item_idx=0 max_item_count=1000 sort=album order=asc"_s << true;
        // The letter takes the place of `first_item_idx`: the streamer finds the starting row
        // itself, so sending row 0 as well would be a second, conflicting start.
        QTest::addRow("a letter: no row index and no total")
            << u"albums|album|asc|K||||"_s << 1000 << 0 << u"/v1/albums"_s
            << u"max_item_count=1000 sort=album order=asc first_letter=K"_s << false;
        // The folder in field 8 takes the unnumbered first slot and pushes the filters up by one:
        // field 5 goes to slot 2, the empty field 6 leaves slot 3 out, and field 7 goes to slot 4.
        // Slots keep their numbers and are not closed up.
        QTest::addRow("a folder takes slot 1, the filters move on")
            << u"albums|release_date|desc||lossless:1||bitdepth:24|/storage/usb/Music"_s << 500 << 0
            << u"/v1/albums"_s
            << u"first_item_idx=0 max_item_count=500 sort=release_date order=desc "
               "filter_type=path filter_string=/storage/usb/Music filter_type2=lossless "
               "filter_string2=1 filter_type4=bitdepth filter_string4=24"_s
            << true;
        // The share's address is rewritten to the path where it is mounted: the scheme is replaced
        // by the mount folder, `%20` is decoded to a space and the closing slash is dropped.
        QTest::addRow("an SMB folder is asked for by its mount")
            << u"albums|album|asc|||||smb://nas/My%20Music/"_s << 500 << 0 << u"/v1/albums"_s
            << u"first_item_idx=0 max_item_count=500 sort=album order=asc filter_type=path "
               "filter_string=/mnt/media_rw/cifs/nas/My Music"_s
            << true;
        // Without a folder field 5 belongs to slot 1 and field 6 to slot 2. Slot 1 is empty here,
        // and the filter still stays in slot 2.
        QTest::addRow("a filter in field 6 fills slot 2")
            << u"albums|||||lossless:1"_s << 1000 << 0 << u"/v1/albums"_s
            << u"first_item_idx=0 max_item_count=1000 sort=album order=asc "
               "filter_type2=lossless filter_string2=1"_s
            << true;
        // The caller's limit of 50 does not reach the request; this list asks for its own fixed
        // 300.
        QTest::addRow("the recommendation asks for 300 random albums")
            << u"recommend"_s << 50 << 0 << u"/v1/albums"_s
            << u"first_item_idx=0 max_item_count=300 sort=random order=asc"_s << false;
        // In the short form the field after the name is the order and the last one the letter,
        // here empty. The sort is filled in as `artist`.
        QTest::addRow("artists with an order")
            << u"artists|asc|"_s << 1000 << 0 << u"/v1/artists"_s
            << u"first_item_idx=0 max_item_count=1000 sort=artist order=asc"_s << false;
        // With four fields the second one is the sort, so order and letter each move one place
        // along compared with the short form.
        QTest::addRow("artists with sort, order and letter")
            << u"artists|artist|desc|M"_s << 1000 << 0 << u"/v1/artists"_s
            << u"max_item_count=1000 sort=artist order=desc first_letter=M"_s << false;
        QTest::addRow("composers")
            << u"composers"_s << 1000 << 0 << u"/v1/composers"_s
            << u"first_item_idx=0 max_item_count=1000 sort=composer order=asc"_s << false;
        QTest::addRow("genres descending")
            << u"genres|desc|"_s << 1000 << 0 << u"/v1/genres"_s
            << u"first_item_idx=0 max_item_count=1000 sort=genre order=desc"_s << false;
        QTest::addRow("genres from a letter")
            << u"genres|asc|B"_s << 1000 << 0 << u"/v1/genres"_s
            << u"max_item_count=1000 sort=genre order=asc first_letter=B"_s << false;
        QTest::addRow("tracks from the start count their total")
            << u"tracks"_s << 1000 << 0 << u"/v1/tracks"_s
            << u"first_item_idx=0 max_item_count=1000 sort=title order=asc"_s << true;
        // Field 5 fills the first filter slot, as it does for albums. The letter removes both the
        // row index and the deferred total.
        QTest::addRow("tracks with a letter and a filter")
            << u"tracks|title|asc|A|lossless:1"_s << 1000 << 0 << u"/v1/tracks"_s
            << u"max_item_count=1000 sort=title order=asc filter_type=lossless "
               "filter_string=1 first_letter=A"_s
            << false;
        // The part after the colon becomes a filter on the genre's id, while the sort stays by
        // title. This list promises no total even from offset 0.
        QTest::addRow("one genre's tracks by title")
            << u"genre:12"_s << 1000 << 0 << u"/v1/tracks"_s
            << u"first_item_idx=0 max_item_count=1000 sort=title order=asc "
               "filter_type=genre_id filter_string=12"_s
            << false;
    }
    // Runs one path through `viewAllPaged` and checks the first read in full: its endpoint, its
    // query, and whether a total was promised.
    void eachPathAsksForItsList()
    {
        QFETCH(QString, path);
        QFETCH(int, limit);
        QFETCH(int, offset);
        QFETCH(QString, endpoint);
        QFETCH(bool, deferred);
        LibraryRig rig;
        QVERIFY(rig.rig.started);

        const auto page
            = run(rig.content.viewAllPaged(ContentViewAll{.path = path}, limit, offset));
        QVERIFY2(page.value, qPrintable(errorText(page)));
        QCOMPARE(page.value->deferredTotal.has_value(), deferred);
        // Waiting for the total lets its count requests reach the fake before the reads are
        // collected below. What it counted is left to the test of the deferred total.
        if (deferred)
            QVERIFY(run(page.value->deferredTotal->future()).value);

        const QList<FakeStreamerRequest> reads = databaseReads(rig.rig.fake);
        QVERIFY(!reads.isEmpty());
        QCOMPARE(reads.first().request.path, endpoint);
        QTEST(queryWords(reads.first()), "query");
        // Only the deferred total asks again, for counts.
        for (const FakeStreamerRequest &read : reads.mid(1))
            QCOMPARE(read.request.query.queryItemValue(u"option"_s), u"count"_s);
    }

    // An unknown name counts as an empty list that has ended, not as an error. `playlists|asc`
    // shows that a valid second field does not help when the first names no list.
    void pathsThatNameNoListGiveTheEmptyEnd_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addRow("videos") << u"videos"_s;
        QTest::addRow("empty") << QString();
        QTest::addRow("another word first") << u"playlists|asc"_s;
    }
    void pathsThatNameNoListGiveTheEmptyEnd()
    {
        QFETCH(QString, path);
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        const auto page = run(rig.content.viewAllPaged(ContentViewAll{.path = path}, 50, 0));
        QVERIFY(page.value);
        QVERIFY(page.value->items.isEmpty());
        QCOMPARE(page.value->eof, 1);
        QVERIFY(!page.value->deferredTotal);
        // The path is rejected before anything is sent, so no request of any kind may have reached
        // the fake.
        QVERIFY(rig.rig.fake.requests().isEmpty());
        // Two layers are checked: the call itself succeeds, and the optional page inside it is
        // empty, meaning there is no jump for this path.
        const auto jump = run(rig.content.letterQuickPage(ContentViewAll{.path = path}, u"A"_s));
        QVERIFY(jump.value && !jump.value->has_value());
    }

    void theDeferredTotalCountsTheWholeList_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<std::optional<int>>("total");
        QTest::addRow("all albums") << u"albums"_s << std::optional<int>(4);
        QTest::addRow("all tracks") << u"tracks"_s << std::optional<int>(14);
        // Four bars put the filter in field 5. The expected value is an empty optional, not 0: the
        // future does finish, but it has no number to give.
        QTest::addRow("tracks of a missing quality")
            << u"tracks||||lossless:1"_s << std::optional<int>();
    }
    void theDeferredTotalCountsTheWholeList()
    {
        QFETCH(QString, path);
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        // Two albums to a page: the page comes without the total, which follows.
        const auto page = run(rig.content.viewAllPaged(ContentViewAll{.path = path}, 2, 0));
        QVERIFY2(page.value, qPrintable(errorText(page)));
        // The page is returned before the count, so its own total must still be empty; the number
        // arrives through `deferredTotal`.
        QVERIFY(!page.value->totalItemCount);
        QVERIFY(page.value->deferredTotal);
        const auto total = run(page.value->deferredTotal->future());
        // Proves that the wait succeeded. The count inside is itself optional and may be empty,
        // which is compared separately below.
        QVERIFY(total.value);
        QTEST(*total.value, "total");
        // A second waiter gets the same answer.
        QCOMPARE(run(page.value->deferredTotal->future()).value, total.value);
    }

    // An album's list item carries its record's members in their documented order, null where
    // unknown, the artists only where the album names their ids.
    void anAlbumsRecordHoldsItsMembersInOrder_data()
    {
        QTest::addColumn<MusicAlbum>("album");
        QTest::addColumn<Json>("record");
        // One artist name stands against two artist ids, which shows how the record fills in names
        // it does not have for each id.
        MusicAlbum full{.id = u"ab/7"_s, .artist = u"Mira Sol"_s, .favorite = true, .idx = u"41"_s};
        full.dateAdded = u"2024-01-01"_s;
        full.releaseDate = u"2020-05-06T00:00:00"_s;
        full.trackIds = {u"t1"_s, u"t2"_s};
        full.artistIds = {u"a1"_s, u"a2"_s};
        const Json sol{{"id", "a1"}, {"name", "Mira Sol"}};
        // Both ids give an entry in `artists`, and both entries carry the album's one artist name.
        // `artistId` and `artist` take the first id, `a1`.
        QTest::addRow("artists, dates and tracks")
            << full
            << Json{{"source", "MUSIC"}, {"#idx", "41"}, {"#atl", {"a1", "a2"}}, {"artistId", "a1"},
                   {"artists", {sol, {{"id", "a2"}, {"name", "Mira Sol"}}}}, {"artist", sol},
                   {"dateAdded", "2024-01-01"}, {"#rel", "2020-05-06T00:00:00"}, {"favorite", true},
                   {"#trl", {"t1", "t2"}}, {"#abi", "ab/7"}};
        // Three kinds of absence differ here: the index and the members built from artist ids are
        // left out, the two dates are present as null, and the track list is an empty array. With
        // no id at hand, `artist` uses the name `Sol` as its id too.
        QTest::addRow("no index, artist ids, dates or tracks")
            << MusicAlbum{.id = u"p/9"_s, .artist = u"Sol"_s}
            << Json{{"source", "MUSIC"}, {"artist", {{"id", "Sol"}, {"name", "Sol"}}},
                   {"dateAdded", nullptr}, {"#rel", nullptr}, {"favorite", false},
                   {"#trl", Json::array()}, {"#abi", "p/9"}};
    }
    void anAlbumsRecordHoldsItsMembersInOrder()
    {
        QFETCH(MusicAlbum, album);
        QFETCH(Json, record);
        const ContentItem item = music_library_items::albumItem(album, {});
        // Comparing the written bytes makes the order of the members count, and also whether an
        // unknown value is null or left out.
        QCOMPARE(toJsonBytes(item.raw), toJsonBytes(record));
        QCOMPARE(item.kind, ContentItemKind::album);
        QCOMPARE(item.id, album.id);
        QCOMPARE(item.subtitle, album.artist);
    }

    // A long page is read and made into list items away from the GUI thread: it holds what the
    // same albums read a hundred at a time hold, item for item, in the same order.
    void aLongPageHoldsWhatShortPagesHold_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("offset");
        // 150 is not a multiple of the reference step, so the comparison reads one part of 100 and
        // a last one of 50.
        QTest::addRow("a short page") << 150 << 0;
        QTest::addRow("a long page from the start") << 1000 << 0;
        QTest::addRow("a long page further on") << 700 << 450;
    }
    void aLongPageHoldsWhatShortPagesHold()
    {
        QFETCH(int, limit);
        QFETCH(int, offset);
        // With 1500 albums no row of the table runs past the end: the furthest reads up to album
        // 1149. The page must therefore be exactly as long as its limit.
        LibraryRig rig(FakeStreamerState::withLetteredAlbums(1500));
        QVERIFY(rig.rig.started);
        const ContentViewAll albums{.path = u"albums"_s};
        const auto page = run(rig.content.viewAllPaged(albums, limit, offset));
        QVERIFY2(page.value, qPrintable(errorText(page)));
        QList<ContentItem> expected;
        // Builds the reference from short pages. The last part is cut to what is left, so that
        // both sides cover the same rows from `offset` up to but not including `offset + limit`.
        for (int at = offset; at < offset + limit; at += 100) {
            const auto part
                = run(rig.content.viewAllPaged(albums, std::min(100, offset + limit - at), at));
            QVERIFY2(part.value, qPrintable(errorText(part)));
            expected.append(part.value->items);
        }
        const QList<ContentItem> &items = page.value->items;
        QCOMPARE(items.size(), qsizetype(limit));
        // In this library `#idx` equals the row number counted from 0, so the two ends prove the
        // page's position: limit 700 from offset 450 runs from 450 to 1149.
        QCOMPARE(memberText(items.first().raw, "#idx"), QString::number(offset));
        QCOMPARE(memberText(items.last().raw, "#idx"), QString::number(offset + limit - 1));
        QVERIFY(items.last().imageUrl && !items.last().imageUrl->isEmpty());
        QCOMPARE(expected.size(), items.size());
        // Compares whole items one by one, so a failure names the title of the first item that
        // differs.
        for (qsizetype i = 0; i < items.size(); ++i)
            QVERIFY2(items.at(i) == expected.at(i), qPrintable(items.at(i).title));
    }

    void theRecommendationIsCutTo300AndReshuffledFirst()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        // Replaces the fake's own album list with one that returns 350 albums whatever was asked,
        // to show that the cut to 300 is made on the receiving side.
        rig.rig.fake.route(streamer_port::MusicDatabase, "GET", u"/v1/albums"_s,
            [](const std::shared_ptr<TestHttpExchange> &exchange) {
                Json albums = Json::array();
                for (int i = 0; i < 350; ++i)
                    albums.push_back(Json{{"#abi", u"r%1"_s.arg(i)}, {"#abm", u"R%1"_s.arg(i)},
                        {"#idx", QString::number(i)}});
                // The answer says `eof` 0, meaning more rows would follow. The page must
                // nevertheless report the end, because the recommendation is complete once it is
                // cut.
                const Json answer{{"albums", albums}, {"eof", 0}, {"req_first_item_idx", 0},
                    {"req_last_item_idx", 349}, {"last_item_idx", 349}};
                exchange->respond(200, QByteArray::fromStdString(answer.dump()),
                    {{"Content-Type", "application/json"}});
            });
        const auto first
            = run(rig.content.viewAllPaged(ContentViewAll{.path = u"recommend"_s}, 50, 0));
        QVERIFY2(first.value, qPrintable(errorText(first)));
        // The whole list of 300 comes back although 50 were asked for, with its total known at
        // once and its end set, so a list has no reason to ask for a second page.
        QCOMPARE(first.value->items.size(), 300);
        QCOMPARE(first.value->totalItemCount, std::optional<int>(300));
        QCOMPARE(first.value->eof, 1);
        QCOMPARE(first.value->firstItemIdx, std::optional<int>(0));
        QCOMPARE(rig.rig.fake.state().randomRefreshes.value(u"album"_s), 1);
        // The random list is reshuffled only for its first page.
        const auto later
            = run(rig.content.viewAllPaged(ContentViewAll{.path = u"recommend"_s}, 300, 300));
        QVERIFY(later.value);
        QCOMPARE(rig.rig.fake.state().randomRefreshes.value(u"album"_s), 1);
    }

    // Whether `_isPlayable` is present depends on the form of the path: the plain track list has
    // it, while the letter and genre lists come without it.
    void trackPagesWithoutALetterCarryPlayability_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("marked");
        QTest::addRow("tracks") << u"tracks"_s << true;
        QTest::addRow("tracks from a letter") << u"tracks|title|asc|S"_s << false;
        QTest::addRow("one genre") << u"genre:Jazz"_s << false;
    }
    void trackPagesWithoutALetterCarryPlayability()
    {
        QFETCH(QString, path);
        QFETCH(bool, marked);
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        const auto page = run(rig.content.viewAllPaged(ContentViewAll{.path = path}, 50, 0));
        QVERIFY2(page.value, qPrintable(errorText(page)));
        for (const ContentItem &item : page.value->items) {
            QCOMPARE(item.kind, ContentItemKind::track);
            // Tests for the presence of the mark, not its value; a track marked as not playable
            // would satisfy it as well.
            QCOMPARE(hasMember(item.raw, "_isPlayable"), marked);
        }
    }

    // A first page that got no answer fails, so that the list says so instead of showing an
    // empty library; a later page without one ends the list at what it has.
    void aStreamerThatDoesNotAnswerFailsTheFirstPageAndEndsALaterOne()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        // Points the connection at another loopback address after the rig has started, so that
        // requests go to a place where the fake does not listen.
        rig.connection.ip = nextLoopbackAddress().toString();
        QVERIFY(run(rig.content.viewAllPaged(ContentViewAll{.path = u"albums"_s}, 50, 0)).failed());
        // The same dead address, now with offset 50: the call succeeds with no items and `eof` 1,
        // which tells the list to stop asking and keep the rows it has.
        const auto later
            = run(rig.content.viewAllPaged(ContentViewAll{.path = u"albums"_s}, 50, 50));
        QVERIFY2(later.value, qPrintable(errorText(later)));
        QVERIFY(later.value->items.isEmpty());
        QCOMPARE(later.value->eof, 1);
    }

    // An HTTP error counts as a failure just as silence does. This goes through `viewAll`, the
    // call without limit and offset.
    void aStreamerThatAnswersAnErrorFailsTheList()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        rig.rig.fake.route(streamer_port::MusicDatabase, "GET", u"/v1/artists"_s,
            [](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respond(500, "broken");
            });
        QVERIFY(run(rig.content.viewAll(ContentViewAll{.path = u"artists"_s})).failed());
    }

    void theLetterJumpStartsAtTheLettersFirstEntry_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("firstTitles");
        QTest::addColumn<std::optional<int>>("firstItemIdx");

        // The path already holds the letter A, and the jump's own C replaces it. The result starts
        // at row 2 and runs on past the letter, since `Four Seasons` follows `Coastlines`.
        QTest::addRow("albums from C")
            << u"albums|album|asc|A|"_s << u"C"_s
            << u"max_item_count=1000 sort=album order=asc first_letter=C"_s
            << QStringList{u"Coastlines"_s, u"Four Seasons"_s} << std::optional<int>(2);
        // A bare list name is enough for a jump; sort and order take their defaults, title
        // ascending. The page reports row 8, which a list needs to place these tracks among the
        // rest.
        QTest::addRow("tracks alone from S")
            << u"tracks"_s << u"S"_s << u"max_item_count=1000 sort=title order=asc first_letter=S"_s
            << QStringList{u"Spring"_s, u"Summer"_s, u"Sunset Road"_s} << std::optional<int>(8);
        QTest::addRow("genres from R")
            << u"genres|asc|"_s << u"R"_s
            << u"max_item_count=1000 sort=genre order=asc first_letter=R"_s
            << QStringList{u"Rock"_s} << std::optional<int>(2);
    }
    void theLetterJumpStartsAtTheLettersFirstEntry()
    {
        QFETCH(QString, path);
        QFETCH(QString, letter);
        QFETCH(QStringList, firstTitles);
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        const auto page = run(rig.content.letterQuickPage(ContentViewAll{.path = path}, letter));
        QVERIFY2(page.value, qPrintable(errorText(page)));
        QVERIFY(page.value->has_value());
        // Unwraps twice: once for the finished call and once for the page, which is empty for
        // lists that have no letters.
        const MusicPagedItems &items = **page.value;
        // Compares only as many titles as the row names, because the page goes on to the end of
        // the list.
        QCOMPARE(listedTitles(items.items).mid(0, firstTitles.size()), firstTitles);
        QTEST(items.firstItemIdx, "firstItemIdx");
        // A page by letter covers part of the list and promises no total, matching the letter rows
        // of the path test.
        QVERIFY(!items.deferredTotal);
        QTEST(queryWords(databaseReads(rig.rig.fake).first()), "query");
    }

    // A random order has no place where a letter begins, and the tracks of one genre offer no jump
    // either. In both cases the answer is an empty optional and not an error.
    void listsWithoutALetterHaveNoJump_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addRow("recommendation") << u"recommend|lossless:1"_s;
        QTest::addRow("one genre") << u"genre:12"_s;
        QTest::addRow("no list") << u"videos"_s;
    }
    void listsWithoutALetterHaveNoJump()
    {
        QFETCH(QString, path);
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        const auto page = run(rig.content.letterQuickPage(ContentViewAll{.path = path}, u"K"_s));
        QVERIFY(page.value);
        QVERIFY(!page.value->has_value());
        QVERIFY(rig.rig.fake.requests().isEmpty());
    }

    void shufflePlayReshufflesThenAsksFor3000RandomTracks_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("count");

        QTest::addRow("the whole list")
            << u"tracks"_s << u"first_item_idx=0 max_item_count=3000 sort=random order=asc"_s << 14;
        // The sort `title` and the order `desc` are dropped in favour of a random order, while
        // letter and filter are kept so that the shuffle stays within what the list shows. As with
        // other letter queries, no row index is sent.
        QTest::addRow("letter and filter, not sort and order")
            << u"tracks|title|desc|A|lossless:1"_s
            << u"max_item_count=3000 sort=random order=asc filter_type=lossless filter_string=1 "
               "first_letter=A"_s
            << 0;
    }
    void shufflePlayReshufflesThenAsksFor3000RandomTracks()
    {
        QFETCH(QString, path);
        QFETCH(int, count);
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        // The busy count is back at 0 by the time the call returns, so its highest value has to be
        // caught through the signal while the fetch runs.
        int busiest = 0;
        QObject::connect(&rig.busy, &BusyController::changed, &rig.busy,
            [&rig, &busiest] { busiest = std::max(busiest, rig.busy.activeCount()); });
        const auto tracks = run(rig.content.fetchRandomTracksForShufflePlay(path));
        QVERIFY2(tracks.value, qPrintable(errorText(tracks)));
        // The reshuffle is for tracks, counted apart from the album reshuffle that the
        // recommendation uses.
        QCOMPARE(rig.rig.fake.state().randomRefreshes.value(u"track"_s), 1);
        const QList<FakeStreamerRequest> reads = databaseReads(rig.rig.fake);
        // One request must bring all the tracks; the fetch does not page.
        QCOMPARE(reads.size(), 1);
        QTEST(queryWords(reads.first()), "query");
        QCOMPARE(tracks.value->size(), count);
        for (const ContentItem &item : *tracks.value)
            QVERIFY(hasMember(item.raw, "_isPlayable"));
        // The fetch ran as one busy send.
        QCOMPARE(busiest, 1);
        // The send must be given back when the fetch ends, or the busy state would stay on.
        QCOMPARE(rig.busy.activeCount(), 0);
    }

    // Pins the boundary, which includes 3000 itself. The third row shows that the filtered list is
    // what counts, not the library's size.
    void theShuffleRuleCountsAtLeast3000Tracks_data()
    {
        QTest::addColumn<int>("tracks");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("atLeast");
        QTest::addRow("3000 tracks") << 3000 << u"tracks"_s << true;
        QTest::addRow("2999 tracks") << 2999 << u"tracks"_s << false;
        QTest::addRow("3000 tracks, fewer by a filter")
            << 3000 << u"tracks||||title:Song 001"_s << false;
    }
    void theShuffleRuleCountsAtLeast3000Tracks()
    {
        QFETCH(int, tracks);
        QFETCH(QString, path);
        LibraryRig rig(FakeStreamerState::withGeneratedLibrary(tracks));
        QVERIFY(rig.rig.started);
        const auto atLeast = run(rig.content.filteredTracksAtLeast(path));
        QVERIFY2(atLeast.value, qPrintable(errorText(atLeast)));
        QTEST(*atLeast.value, "atLeast");
        // The rule is answered by counts alone, so no track records are loaded just to decide.
        for (const FakeStreamerRequest &read : databaseReads(rig.rig.fake))
            QCOMPARE(read.request.query.queryItemValue(u"option"_s), u"count"_s);
    }

    // The scan calls its window function with a row cursor and gathers matches until it has `limit
    // + offset` of them or the table ends. The page is then cut out of those matches. A total is
    // known when the end was reached, or at once for a limit of 0.
    void theSearchScanStopsWhenItHasEnough_data()
    {
        QTest::addColumn<QList<ScriptedWindow>>("windows");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QList<int>>("items");
        QTest::addColumn<std::optional<int>>("total");
        QTest::addColumn<QList<int>>("cursors");

        QTest::addRow("one window to the end")
            << QList<ScriptedWindow>{{.matches = 40, .eof = true, .reqLast = 9999}} << 50 << 0
            << range(1, 40) << std::optional<int>(40) << QList<int>{0};
        // The table reports 45 while 40 matches were handed out; the total takes the larger number
        // and the items stay at 40.
        QTest::addRow("the table's count when larger")
            << QList<ScriptedWindow>{{.matches = 40, .eof = true, .total = 45}} << 50 << 0
            << range(1, 40) << std::optional<int>(45) << QList<int>{0};
        // The 35 matches of the first window cover the 20 asked for, so the scan stops there. More
        // may follow in the table, which is why the total stays empty and is not given as 35.
        QTest::addRow("enough in the first window: no total, one request")
            << QList<ScriptedWindow>{{.matches = 35, .reqLast = 9999}} << 20 << 0 << range(1, 20)
            << std::optional<int>() << QList<int>{0};
        // The page needs 20 + 40 = 60 matches. Two windows bring 50, so a third is read, and the
        // items 41 to 60 are cut from the 75 gathered.
        QTest::addRow("a later page scans until limit + offset")
            << QList<ScriptedWindow>{{.matches = 25, .reqLast = 9999},
                   {.matches = 25, .reqLast = 19999}, {.matches = 25, .reqLast = 29999}}
            << 20 << 40 << range(41, 60) << std::optional<int>() << QList<int>{0, 10000, 20000};
        // The first window starts at row 5 and spans 300 rows, so the next cursor is 305. The
        // second gives no size either; a step of 10000 is then assumed and the cursor becomes
        // 10305.
        QTest::addRow("without a last row the window moves by its size")
            << QList<ScriptedWindow>{{.matches = 1, .reqFirst = 5, .reqMax = 300}, {.matches = 1},
                   {.matches = 1, .eof = true}}
            << 50 << 0 << range(1, 3) << std::optional<int>(3) << QList<int>{0, 305, 10305};
        // The first window ends at row 99 and leads to 100. The second claims to end at row 50,
        // which would lead back to 51, so the scan stops to avoid going round in circles. The four
        // matches are kept, but the end was not seen and no total is given.
        QTest::addRow("a cursor that does not move on ends the scan without a total")
            << QList<ScriptedWindow>{{.matches = 2, .reqLast = 99}, {.matches = 2, .reqLast = 50}}
            << 50 << 0 << range(1, 4) << std::optional<int>() << QList<int>{0, 100};
        // The scan needs 60 matches and finds 10 before the end. The page is empty, yet the total
        // of 10 is known.
        QTest::addRow("past the end of the matches")
            << QList<ScriptedWindow>{{.matches = 10, .eof = true}} << 20 << 40 << QList<int>{}
            << std::optional<int>(10) << QList<int>{0};
        QTest::addRow("a limit of 0 asks nothing")
            << QList<ScriptedWindow>{} << 0 << 0 << QList<int>{} << std::optional<int>(0)
            << QList<int>{};
    }
    void theSearchScanStopsWhenItHasEnough()
    {
        QFETCH(QList<ScriptedWindow>, windows);
        QFETCH(int, limit);
        QFETCH(int, offset);
        auto script = std::make_shared<Script>(Script{.windows = windows});
        // No resume state is passed, so the scan starts at row 0 and depends on the script alone.
        const auto page = run(dbSearchPage<int>(
            [script](int cursor) { return scriptedWindow(script, cursor); }, limit, offset));
        QVERIFY(page.value);
        QTEST(page.value->items, "items");
        QTEST(page.value->total, "total");
        QTEST(script->cursors, "cursors");
    }

    void theScanGivesUpAfter500Windows()
    {
        // 600 windows without a match and without an end, each covering 10 rows: the cursors go 0,
        // 10, 20 and always move forward. Neither a stuck cursor nor the script's end can stop the
        // scan, so the count of 500 proves the limit itself.
        auto script = std::make_shared<Script>();
        for (int i = 0; i < 600; ++i)
            script->windows.append(ScriptedWindow{.reqLast = (i + 1) * 10 - 1});
        const auto page = run(dbSearchPage<int>(
            [script](int cursor) { return scriptedWindow(script, cursor); }, 50, 0));
        QVERIFY(page.value);
        QCOMPARE(script->cursors.size(), 500);
        // Giving up is not the same as reaching the end, so the total stays unknown.
        QVERIFY(!page.value->total);
    }

    // After a first page (search "K", 20 from offset 0, which reads the first window and holds
    // its matches 21 to 25), a second page: where its scan starts and what it answers.
    void aLaterPageGoesOnWhereThePageBeforeStopped_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QList<int>>("cursors");
        QTest::addColumn<QList<int>>("items");
        QTest::addColumn<std::optional<int>>("total");

        // The page needs 40 matches. The five held ones, 21 to 25, come first, and the window at
        // 10000 adds 26 to 50, so row 0 is not read again.
        QTest::addRow("the next page asks only for the next window")
            << u"K"_s << 20 << 20 << QList<int>{10'000} << range(21, 40) << std::optional<int>();
        QTest::addRow("a page within the held matches asks nothing")
            << u"K"_s << 5 << 20 << QList<int>{} << range(21, 25) << std::optional<int>();
        // Matches up to 75 are needed, so the scan reads both remaining windows and passes over 26
        // to 55. The third window is the table's end, which makes the total known.
        QTest::addRow("a jump ahead skips the matches between")
            << u"K"_s << 20 << 55 << QList<int>{10'000, 20'000} << range(56, 75)
            << std::optional<int>(75);
        // 100 matches would be needed and there are 75. The scan runs to the end, returns no items
        // and still reports the total.
        QTest::addRow("past the last match the scan learns the total")
            << u"K"_s << 20 << 80 << QList<int>{10'000, 20'000} << QList<int>{}
            << std::optional<int>(75);
        QTest::addRow("a page from offset 0 scans afresh")
            << u"K"_s << 20 << 0 << QList<int>{0} << range(1, 20) << std::optional<int>();
        // The first page handed out matches 1 to 20 and they are no longer held, so a page that
        // needs 11 to 20 has to begin again at row 0.
        QTest::addRow("a page before the held matches scans from row 0")
            << u"K"_s << 10 << 10 << QList<int>{0} << range(11, 20) << std::optional<int>();
        // The held matches belong to the search `K`. Under another key they would be wrong
        // answers, so the scan begins again and reads two windows to reach 40 matches.
        QTest::addRow("another search scans from row 0")
            << u"L"_s << 20 << 20 << QList<int>{0, 10'000} << range(21, 40) << std::optional<int>();
    }
    void aLaterPageGoesOnWhereThePageBeforeStopped()
    {
        QFETCH(QString, key);
        QFETCH(int, limit);
        QFETCH(int, offset);
        // The state both calls share: it carries the held matches and the next cursor from the
        // first page to the second, together with the key they belong to.
        auto resume = std::make_shared<DbSearchResume<int>>();
        auto first = std::make_shared<QList<int>>();
        const auto firstPage = run(dbSearchPage<int>(
            [first](int cursor) { return tableWindow(first, cursor); }, 20, 0, resume, u"K"_s));
        QVERIFY(firstPage.value);
        QCOMPARE(firstPage.value->items, range(1, 20));
        QCOMPARE(*first, QList<int>{0});

        // A separate list from the first page's, so that the cursors compared at the end are those
        // of the second page alone.
        auto cursors = std::make_shared<QList<int>>();
        const auto page
            = run(dbSearchPage<int>([cursors](int cursor) { return tableWindow(cursors, cursor); },
                limit, offset, resume, key));
        QVERIFY(page.value);
        QTEST(page.value->items, "items");
        QTEST(page.value->total, "total");
        QTEST(*cursors, "cursors");
    }

    // Pages of 20 over 30,000 tracks of which every 300th matches (100 matches, 33 or 34 in
    // each window of 10,000 rows), asked in turn as a list scrolls: each page reads only the
    // windows that hold its own matches, never the table again from row 0, and answers what a
    // scan from row 0 answers.
    void searchPagesInTurnReadEachWindowOnce()
    {
        LibraryRig rig(FakeStreamerState::withGeneratedLibrary(30'000, u"Zephyr"_s, 300));
        QVERIFY(rig.rig.started);
        struct Expected
        {
            QList<int> windowStarts;
            std::optional<int> total;
        };
        // The windows hold 33, 33 and 34 matches. Page 1 needs 20 and reads row 0; page 2 needs 40
        // and reads 10000, which brings 66; page 3 needs 60 and reads nothing. Page 4 needs 80,
        // reads 20000 and reaches the end, so the total of 100 is known from there on. Page 6
        // starts at 100 and is empty.
        const QList<Expected> pages{
            {{0}, {}}, {{10'000}, {}}, {{}, {}}, {{20'000}, 100}, {{}, 100}, {{}, 100}};
        // The pages share one rig because the place reached is kept between searches; a new rig
        // for each page would start at row 0 every time.
        for (qsizetype number = 0; number < pages.size(); ++number) {
            // Forgets the requests of the page before, so that the window starts compared below
            // belong to this page.
            rig.rig.fake.clearRequests();
            const int offset = int(number) * 20;
            const auto page
                = run(rig.content.search(u"Zephyr"_s, ContentItemKind::track, 20, offset));
            QVERIFY2(page.value, qPrintable(errorText(page)));
            QStringList titles;
            // Match 1 is track 300, written with six digits as `Song 000300 Zephyr`. For the last
            // page the loop would start at 101, above its bound of 100, so no title is expected.
            for (int match = offset + 1; match <= std::min(offset + 20, 100); ++match)
                titles.append(u"Song %1 Zephyr"_s.arg(match * 300, 6, 10, QChar(u'0')));
            QCOMPARE(listedTitles(page.value->items), titles);
            QCOMPARE(page.value->total, pages.at(number).total);
            QCOMPARE(trackWindowStarts(rig.rig.fake), pages.at(number).windowStarts);
        }
    }

    void eachKindSearchesItsOwnFields_data()
    {
        QTest::addColumn<ContentItemKind>("kind");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<ContentItemKind>("foundKind");

        // Title and artist fill two filter slots, joined by `filter_option=or`; a track is found
        // when either one holds the word.
        QTest::addRow("tracks by title or artist")
            << ContentItemKind::track << u"/v1/tracks"_s
            << u"first_item_idx=0 max_item_count=10000 sort=title order=asc filter_type=title "
               "filter_string=Sun filter_type2=artist filter_string2=Sun filter_option=or"_s
            << QStringList{u"Sunset Road"_s} << ContentItemKind::track;
        QTest::addRow("albums by album or album artist")
            << ContentItemKind::album << u"/v1/albums"_s
            << u"first_item_idx=0 max_item_count=10000 sort=album order=asc filter_type=album "
               "filter_string=Sun filter_type2=album_artist filter_string2=Sun filter_option=or"_s
            << QStringList{} << ContentItemKind::album;
        // One field is searched, so the query has a single filter and no `filter_option`.
        QTest::addRow("artists by name")
            << ContentItemKind::artist << u"/v1/artists"_s
            << u"first_item_idx=0 max_item_count=10000 sort=artist order=asc filter_type=artist "
               "filter_string=Sun"_s
            << QStringList{} << ContentItemKind::artist;
        // The request goes to the composers' own endpoint, but the results are to be listed as
        // artists, hence the different kind in the last column.
        QTest::addRow("composers by name, shown as artists")
            << ContentItemKind::composer << u"/v1/composers"_s
            << u"first_item_idx=0 max_item_count=10000 sort=composer order=asc "
               "filter_type=composer filter_string=Sun"_s
            << QStringList{} << ContentItemKind::artist;
    }
    void eachKindSearchesItsOwnFields()
    {
        QFETCH(ContentItemKind, kind);
        QFETCH(QString, endpoint);
        QFETCH(QStringList, found);
        QFETCH(ContentItemKind, foundKind);
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        const auto page = run(rig.content.search(u"Sun"_s, kind, 50, 0));
        QVERIFY2(page.value, qPrintable(errorText(page)));
        QCOMPARE(listedTitles(page.value->items), found);
        // The total is known because the whole table fits in the first window, so it equals the
        // number of items found, including 0.
        QCOMPARE(page.value->total, std::optional<int>(int(found.size())));
        for (const ContentItem &item : page.value->items)
            QCOMPARE(item.kind, foundKind);
        const QList<FakeStreamerRequest> reads = databaseReads(rig.rig.fake);
        QCOMPARE(reads.size(), 1);
        QCOMPARE(reads.first().request.path, endpoint);
        QTEST(queryWords(reads.first()), "query");
    }

    // A composer becomes an artist item when listed. Its record must hold the album list `#aml`,
    // and that list must be empty.
    void aComposerIsAnArtistWithoutAlbums()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        const auto page = run(rig.content.search(u"Mira"_s, ContentItemKind::composer));
        QVERIFY2(page.value, qPrintable(errorText(page)));
        QCOMPARE(listedTitles(page.value->items), QStringList{u"Mira Sol"_s});
        const ContentItem &composer = page.value->items.first();
        QCOMPARE(composer.kind, ContentItemKind::artist);
        QVERIFY(composer.raw["#aml"].empty());
    }

    // These kinds have no search in the music database. They get an empty default page as a
    // success, without a request.
    void otherKindsSearchNothing_data()
    {
        QTest::addColumn<ContentItemKind>("kind");
        QTest::addRow("playlist") << ContentItemKind::playlist;
        QTest::addRow("video") << ContentItemKind::video;
        QTest::addRow("category") << ContentItemKind::category;
    }
    void otherKindsSearchNothing()
    {
        QFETCH(ContentItemKind, kind);
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        const auto page = run(rig.content.search(u"Sun"_s, kind));
        QCOMPARE(page.value, std::optional<ContentPage>(ContentPage{}));
        QVERIFY(rig.rig.fake.requests().isEmpty());
    }

    // A window that fails makes the whole search fail, so that an error is not mistaken for a
    // search without matches.
    void aFailedWindowFailsTheSearch()
    {
        LibraryRig rig;
        QVERIFY(rig.rig.started);
        rig.rig.fake.route(streamer_port::MusicDatabase, "GET", u"/v1/tracks"_s,
            [](const std::shared_ptr<TestHttpExchange> &exchange) {
                exchange->respond(500, "broken");
            });
        QVERIFY(run(rig.content.search(u"Sun"_s, ContentItemKind::track)).failed());
    }

    // An empty connection leads to the built-in demo tracks. The search word fits no title on
    // purpose: all 30 tracks come back, with 30 as the total, which shows that the word is ignored
    // here.
    void withoutAStreamerTheDemoTracksAnswerUnfiltered()
    {
        LibraryRig rig;
        rig.connection = {};
        const auto page = run(rig.content.search(u"zzz-no-such-title"_s, ContentItemKind::track));
        QVERIFY2(page.value, qPrintable(errorText(page)));
        QCOMPARE(page.value->items.size(), 30);
        QCOMPARE(page.value->total, std::optional<int>(30));
    }
};

} // namespace orvia::test

using orvia::test::MusicLibraryListsTest;
// The class has `Q_OBJECT` inside a source file, so the `.moc` included below must come after it;
// that code lets Qt Test find the slots by name.
ORVIA_TEST(MusicLibraryListsTest)
#include "music_library_lists_test.moc"
