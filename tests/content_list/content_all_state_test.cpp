/*
 * Tests the rules behind a long list that is loaded in pages: its state, the index and selection
 * key of an item, the gaps between loaded stretches, merging, and the choice of the next page.
 * Nearly all of them are plain functions fed with small tables or with stretches of indexed items,
 * whose ids are "a" plus the index. The last test is different: two coroutines compete for a
 * OneRequestGate and write a shared log that shows their order.
 */
#include "test_registry.h"

#include "content_list_items.h"
#include "core/completer.h"
#include "orvia_one/shared/content_list/content_all_state.h"
#include "orvia_one/shared/content_list/content_letter_gaps.h"
#include "orvia_one/shared/content_list/content_page_rules.h"
#include "orvia_one/shared/content_list/one_request_gate.h"

#include <QCoroTask>
#include <QTest>

// Registers the optional with Qt's meta types, through which Qt Test stores column values. The
// macro specialises a template in the global namespace, so it has to stay outside orvia::test.
Q_DECLARE_METATYPE(std::optional<orvia::ContentGapRequest>)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace content_list_items;
using Ranges = QList<QPair<qint64, qint64>>;

// `gate` and `log` are references, so they must outlive the coroutine; `name` and `release` are
// taken by value and live in its frame.
QCoro::Task<> holdFor(OneRequestGate &gate, QStringList &log, QString name, Completer<> release)
{
    // The hold is a local of the coroutine and gives the gate back when it is destroyed. That
    // happens after "out" is logged, so the next holder's "in" cannot come before it.
    const OneRequestGate::Hold hold = co_await gate.acquire();
    log.append(name + u" in"_s);
    co_await release.future();
    log.append(name + u" out"_s);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class ContentAllStateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copyWithKeepsWhatItIsNotGiven()
    {
        ContentAllState state;
        state.total = 120;
        state.toastMessage = u"slow down"_s;
        // An empty change set must give an equal state, toast included.
        QCOMPARE(state.copyWith({}), state);
        // A total can be changed, never taken back to none.
        QCOMPARE(state.copyWith({.total = 80}).total, std::optional(80));
        QCOMPARE(state.copyWith({.offset = 5}).total, std::optional(120));
        // clearToast wins over a new toast.
        const auto cleared = state.copyWith({.toastMessage = u"again"_s, .clearToast = true});
        QVERIFY(!cleared.toastMessage);
    }

    void derivedValues()
    {
        ContentAllState state;
        // An empty list does not count as all selected, although no item in it is unselected.
        QVERIFY(!state.allSelected());
        QVERIFY(!state.hasPrevious());
        state.items = {indexedItem(1), indexedItem(2)};
        // Selected ids are selection keys, the source and the item id joined by "::", not bare
        // item ids.
        state.selectedIds = {u"MUSIC::a1"_s, u"MUSIC::a2"_s};
        // A start offset above zero means that rows exist before the first loaded one, which is
        // what hasPrevious() reports.
        state.startOffset = 3;
        QVERIFY(state.allSelected());
        QVERIFY(state.hasPrevious());
        QVERIFY(!state.isMultiKind());
        state.items.append(ContentItem{.kind = ContentItemKind::track, .id = u"t"_s});
        QVERIFY(state.isMultiKind());
    }

    void absoluteIndex_data()
    {
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<std::optional<qint64>>("idx");
        QTest::addRow("\"#idx\" as text") << ContentItem{.kind = ContentItemKind::album,
            .raw = Json{{"#idx", "12"}}} << std::optional<qint64>(12);
        QTest::addRow("\"#idx\" as a number") << ContentItem{.kind = ContentItemKind::album,
            .raw = Json{{"#idx", 7}}} << std::optional<qint64>(7);
        QTest::addRow("a track's numeric id") << ContentItem{.kind = ContentItemKind::track,
            .id = u"12"_s} << std::optional<qint64>(12);
        QTest::addRow("a track's other id") << ContentItem{.kind = ContentItemKind::track,
            .id = u"x12"_s} << std::optional<qint64>();
        // The numeric id stands in for the index on tracks only; an album with id "12" has none.
        QTest::addRow("an album's numeric id") << ContentItem{.kind = ContentItemKind::album,
            .id = u"12"_s} << std::optional<qint64>();
        // "n/a" cannot be read as a number, so the track is treated as if it had no "#idx" and its
        // id gives 4.
        QTest::addRow("odd \"#idx\" of a track falls back to its id") << ContentItem{
            .kind = ContentItemKind::track,
            .id = u"4"_s,
            .raw = Json{{"#idx", "n/a"}}} << std::optional<qint64>(4);
    }
    void absoluteIndex()
    {
        QFETCH(ContentItem, item);
        QTEST(contentListIdx(item), "idx");
        // An item without an index sorts by the constant NoContentListIdx, so both functions must
        // agree on when there is none.
        QCOMPARE(contentListSortIdx(item), contentListIdx(item).value_or(NoContentListIdx));
    }

    void selectionKey_data()
    {
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<QString>("key");
        // The recent row's number wins over both source and id: the key is recent::3, not
        // TIDAL::9.
        QTest::addRow("recent row")
            << ContentItem{.id = u"9"_s, .raw = Json{{"_recentRow", 3}, {"source", "tidal"}}}
            << u"recent::3"_s;
        QTest::addRow("source upper-cased")
            << ContentItem{.id = u"9"_s, .raw = Json{{"source", "tidal"}}} << u"TIDAL::9"_s;
        QTest::addRow("no source") << ContentItem{.id = u"9"_s} << u"9"_s;
        // An empty source must act like a missing one, or the key would become "::9".
        QTest::addRow("empty source")
            << ContentItem{.id = u"9"_s, .raw = Json{{"source", ""}}} << u"9"_s;
    }
    void selectionKey()
    {
        QFETCH(ContentItem, item);
        QTEST(contentSelectionKey(item), "key");
    }

    void requestedRanges()
    {
        RequestedIdxRanges ranges;
        ranges.add(5, 9);
        // 10 directly follows 9, so both ranges melt into 5 to 12 although they do not overlap.
        ranges.add(10, 12);
        QCOMPARE(ranges.ranges(), (Ranges{{5, 12}}));
        // Index 13 is still missing, so this range stays separate.
        ranges.add(14, 20);
        QCOMPARE(ranges.ranges(), (Ranges{{5, 12}, {14, 20}}));
        QVERIFY(ranges.covers(6, 12));
        // 11 to 15 crosses the missing 13; being covered at both ends is not enough.
        QVERIFY(!ranges.covers(11, 15));
        // A range whose end lies before its start is ignored.
        ranges.add(9, 3);
        QCOMPARE(ranges.ranges(), (Ranges{{5, 12}, {14, 20}}));
        ranges.add(0, 2);
        // The single index 13 closes the hole and joins both neighbours into 5 to 20. The range 0
        // to 2 stays apart because 3 and 4 were never added.
        ranges.add(13, 13);
        QCOMPARE(ranges.ranges(), (Ranges{{0, 2}, {5, 20}}));
        ranges.clear();
        QVERIFY(!ranges.covers(6, 6));
    }

    void gapsAndTheirRequests_data()
    {
        QTest::addColumn<int>("firstVisible");
        QTest::addColumn<int>("lastVisible");
        QTest::addColumn<bool>("scrollingUp");
        QTest::addColumn<std::optional<ContentGapRequest>>("request");
        using R = std::optional<ContentGapRequest>;
        // The gap sits at list position 1000, and the last visible row, 950, is 50 away. Scrolling
        // down fills from the near edge: 1000 items from index 1000.
        QTest::addRow("down near the gap") << 900 << 950 << false << R({1000, 1000});
        QTest::addRow("down too far") << 800 << 899 << false << R();
        // Scrolling up reaches the gap from below, so its last 1000 items are wanted: indexes 4000
        // to 4999.
        QTest::addRow("up near the gap") << 1050 << 1100 << true << R({1000, 4000});
        QTest::addRow("up too far") << 1101 << 1150 << true << R();
        // The visible rows are already above the gap and moving away from it, so nothing is asked.
        QTest::addRow("up before the gap") << 500 << 600 << true << R();
    }
    void gapsAndTheirRequests()
    {
        QFETCH(int, firstVisible);
        QFETCH(int, lastVisible);
        QFETCH(bool, scrollingUp);
        const QList<ContentItem> items = indexedStretch(0, 999) + indexedStretch(5000, 5999);
        const QList<ContentLetterGap> gaps = contentLetterGaps(items);
        // A gap holds its first and last missing index and then the list position where it opens:
        // 1000 items are loaded before it, so the position is 1000.
        QCOMPARE(gaps, (QList<ContentLetterGap>{{1000, 4999, 1000}}));
        QTEST(contentLetterGapRequest(firstVisible, gaps, lastVisible, scrollingUp), "request");
    }

    void aShortGapIsAskedWhole()
    {
        const QList<ContentItem> items = indexedStretch(0, 9) + indexedStretch(40, 49);
        const auto request = contentLetterGapRequest(0, contentLetterGaps(items), 9, false);
        // Indexes 10 to 39 are missing, which is fewer than a full request of 1000, so exactly 30
        // items from index 10 are asked for.
        QCOMPARE(request, std::optional(ContentGapRequest{30, 10}));
    }

    void itemsWithoutIndexDoNotBreakTheWalk()
    {
        QList<ContentItem> items = indexedStretch(0, 2);
        items.append(ContentItem{.id = u"loose"_s});
        items.append(indexedStretch(10, 11));
        // The loose item takes up list position 3, so the gap from 3 to 9 opens at position 4.
        // Index and position must not be mixed up.
        QCOMPARE(contentLetterGaps(items), (QList<ContentLetterGap>{{3, 9, 4}}));
    }

    void sortedInsert()
    {
        QList<ContentItem> items = indexedStretch(0, 2);
        items.append(ContentItem{.id = u"loose"_s});
        items.append(indexedStretch(10, 11));
        QList<ContentItem> incoming = indexedStretch(5, 6);
        incoming.append(indexedItem(1, u"again"_s)); // an index already held
        incoming.append(indexedItem(20, u"a10"_s)); // a key already held
        incoming.append(ContentItem{.id = u"tail"_s});
        // Of the five incoming items two are dropped, one for its index and one for its key. The
        // two indexed ones go between 2 and 10, and the item without an index goes to the end.
        const ContentItemList merged = contentInsertSorted(items, incoming);
        QCOMPARE(idsOf(merged),
            (QStringList{u"a0"_s, u"a1"_s, u"a2"_s, u"loose"_s, u"a5"_s, u"a6"_s, u"a10"_s,
                u"a11"_s, u"tail"_s}));
        // Nothing new: the very same list.
        const ContentItemList again = contentInsertSorted(merged, indexedStretch(5, 6));
        // Shared storage shows that a merge which adds nothing makes no copy.
        QVERIFY(again.sharesItemsWith(merged));
    }

    void deduplicated_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("kept");

        QTest::addRow("nothing") << QStringList{} << QStringList{};
        QTest::addRow("no repeat")
            << QStringList{u"a"_s, u"b"_s, u"c"_s} << QStringList{u"a"_s, u"b"_s, u"c"_s};
        QTest::addRow("repeat after the first")
            << QStringList{u"a"_s, u"a"_s, u"b"_s} << QStringList{u"a"_s, u"b"_s};
        QTest::addRow("repeats further on") << QStringList{u"a"_s, u"b"_s, u"c"_s, u"b"_s, u"d"_s,
            u"a"_s} << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
        QTest::addRow("all the same") << QStringList{u"a"_s, u"a"_s, u"a"_s} << QStringList{u"a"_s};
    }

    // The first item of each selection key stays, in order; a list without repeats is handed
    // back as it is, not copied.
    void deduplicated()
    {
        QFETCH(QStringList, ids);
        QFETCH(QStringList, kept);
        QList<ContentItem> items;
        // These items have no source, so their selection key is the bare id. as_const keeps the
        // loop from detaching the shared list.
        for (const QString &id : std::as_const(ids))
            items.append(ContentItem{.id = id});
        const QList<ContentItem> out = contentDeduplicated(items);
        QCOMPARE(idsOf(out), kept);
        // Equal data pointers prove that no copy was made. The empty case is left out because it
        // has no elements to share.
        if (kept == ids && !ids.isEmpty())
            QCOMPARE(out.constData(), items.constData());
    }

    void morePagesFollow_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("added");
        QTest::addColumn<std::optional<int>>("eof");
        QTest::addColumn<std::optional<int>>("lastIdx");
        QTest::addColumn<std::optional<int>>("total");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("more");
        using O = std::optional<int>;
        QTest::addRow("total reached") << 20 << 20 << O() << O() << O(120) << 120 << false;
        QTest::addRow("below the total") << 20 << 20 << O() << O() << O(120) << 100 << true;
        QTest::addRow("no total, short page") << 19 << 19 << O() << O() << O() << 19 << false;
        QTest::addRow("no total, full page") << 20 << 20 << O() << O() << O() << 20 << true;
        // The source's end mark wins over the page being full.
        QTest::addRow("eof 1 on a full page") << 20 << 20 << O(1) << O(19) << O() << 20 << false;
        // The page added nothing new, but eof 0 and a last index of 39 say that the source goes
        // on, so paging must continue past the duplicates.
        QTest::addRow("all held, eof 0 and an index on")
            << 20 << 0 << O(0) << O(39) << O() << 20 << true;
        // The same page without those hints stops; otherwise a source that repeats itself would be
        // asked forever.
        QTest::addRow("all held, nothing more said") << 20 << 0 << O() << O() << O() << 20 << false;
    }
    void morePagesFollow()
    {
        QFETCH(int, items);
        QFETCH(int, added);
        QFETCH(std::optional<int>, eof);
        QFETCH(std::optional<int>, lastIdx);
        QFETCH(std::optional<int>, total);
        QFETCH(int, length);
        ContentAllPage page;
        page.items = indexedStretch(0, items - 1);
        page.eof = eof;
        page.lastIdx = lastIdx;
        // Both fixed numbers are 20, so a page of 20 items is full and one of 19 is short.
        QTEST(contentHasMorePage(page, false, 20, 20, added, length, total), "more");
    }

    void recentListsPageUntilTheSourceSaysSo()
    {
        const ContentAllPage open = ContentAllPage::fromRecent(indexedStretch(0, 1), 2, false);
        const ContentAllPage end = ContentAllPage::fromRecent(indexedStretch(0, 1), 2, true);
        // For a recent list the end flag alone decides: this page added nothing and the length
        // already equals the total of 2, yet more pages follow.
        QVERIFY(contentHasMorePage(open, true, 0, 50, 0, 2, 2));
        QVERIFY(!contentHasMorePage(end, true, 0, 50, 2, 2, std::nullopt));
    }

    void nextOffset_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<std::optional<int>>("lastIdx");
        QTest::addColumn<int>("next");
        // 2900 items remain after duplicates were dropped, but the page reached index 2999, so the
        // next one starts at 3000. Counting items would ask for the last 100 again.
        QTest::addRow("after the last index, duplicates dropped")
            << 2900 << std::optional(2999) << 3000;
        QTest::addRow("by the items") << 40 << std::optional<int>() << 40;
        // Moving on by the page size of 1000 keeps an empty page from being requested again at the
        // same offset.
        QTest::addRow("an empty page moves a page on") << 0 << std::optional<int>() << 1000;
    }
    void nextOffset()
    {
        QFETCH(int, items);
        QFETCH(std::optional<int>, lastIdx);
        ContentAllPage page;
        page.items = items > 0 ? indexedStretch(0, items - 1) : QList<ContentItem>();
        page.lastIdx = lastIdx;
        QTEST(contentNextOffset(page, 0, 1000), "next");
    }

    void replaceTotal()
    {
        QCOMPARE(contentPageReplaceTotal(120, 100), std::optional(120));
        // A total of 90 cannot be right when 100 items are held, so it is dropped and not shown.
        QCOMPARE(contentPageReplaceTotal(90, 100), std::optional<int>());
        QCOMPARE(contentPageReplaceTotal(std::nullopt, 3), std::optional<int>());
        // Zero is a real total here, not an unknown one, and a total equal to the held count is
        // kept.
        QCOMPARE(contentPageReplaceTotal(0, 0), std::optional(0));
    }

    void theGateLetsOneRequestRunAtATime()
    {
        OneRequestGate gate;
        QStringList log;
        const Completer<> first;
        const Completer<> second;
        auto a = holdFor(gate, log, u"a"_s, first);
        // The first coroutine takes a free gate without suspending, so the gate is held before any
        // event is processed.
        QVERIFY(gate.isHeld());
        auto b = holdFor(gate, log, u"b"_s, second);
        // The second one is waiting inside acquire(), so it has logged nothing yet.
        QCOMPARE(log, QStringList{u"a in"_s});
        first.complete();
        // Resuming may need the event loop, hence the retrying compare. The log also proves the
        // order: "a out" comes before "b in".
        QTRY_COMPARE(log, (QStringList{u"a in"_s, u"a out"_s, u"b in"_s}));
        // The gate has passed to the second holder, so it is still held although the first has
        // finished.
        QVERIFY(gate.isHeld());
        second.complete();
        QTRY_VERIFY(!gate.isHeld());
        QCOMPARE(log.last(), u"b out"_s);
    }
};

} // namespace orvia::test

using orvia::test::ContentAllStateTest;
ORVIA_TEST(ContentAllStateTest)

#include "content_all_state_test.moc"
