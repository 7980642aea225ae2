/*
 * Tests the paged album list and its tag filter by letting each test decide when, and in what
 * order, the loads finish. The bloc's callbacks go to a Source, which records each album load with
 * an open Completer; the bloc stays suspended until the test answers or fails that load through
 * RecommendRig. The rig settles the clock after every step, so a test can check the bloc's state
 * as soon as a helper returns. Answers go to the oldest open load, which is how tests overlap a
 * refresh with a load of more. The filter model and the panel's placement are tested directly,
 * without the rig.
 */
#include "co_test.h"
#include "fake_clock.h"
#include "test_registry.h"

#include "core/app_error.h"
#include "core/completer.h"
#include "orvia_one/features/kugou/bloc/kugou_perfection_filter.h"
#include "orvia_one/features/kugou/bloc/kugou_recommend_bloc.h"
#include "orvia_one/shared/content/cards/content_item_list_model.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using Filter = QList<KugouPerfectionFilterSelection>;

// Ids and titles come from the position, so albums(50, 50) has ids 50 to 99 and never overlaps
// albums(0, 50). Equal ranges compare equal, which lets tests tell which page is on screen. A
// count of 0 gives an empty page.
QList<ContentItem> albums(int from, int count)
{
    QList<ContentItem> items;
    for (int i = from; i < from + count; ++i)
        items.append(ContentItem{.id = QString::number(i), .title = u"album %1"_s.arg(i)});
    return items;
}

// Every group has the same tag ids, a and b, so a pick is told apart only by type id and tag id
// together. The names differ by group: A1 belongs to type 1, A2 to type 2.
KugouPerfectionTagGroup group(int typeId, bool multiple)
{
    return {.tagType = u"type %1"_s.arg(typeId),
        .typeId = typeId,
        .multipleChoice = multiple,
        .children = {{.id = u"a"_s, .tagName = u"A%1"_s.arg(typeId)},
            {.id = u"b"_s, .tagName = u"B%1"_s.arg(typeId)}}};
}

// The content source with answers the test gives, in the order asked.
struct Source
{
    // One album request as the bloc made it, kept after it is answered so that tests can still
    // check its filter and page.
    struct Load
    {
        Filter filter;
        int page = 0;
        Completer<KugouRecommendPage> answer;
    };

    QList<KugouPerfectionTagGroup> groups = {group(1, false), group(2, true)};
    int groupReads = 0;
    QList<Load> loads;

    // Answers the oldest load still open.
    void answer(KugouRecommendPage page)
    {
        // Completed loads stay in the list and are skipped, so the size of `loads` is the number
        // of requests ever made. With loads 2 and 3 open, the first answer goes to 2 and the next
        // to 3.
        for (Load &load : loads) {
            if (!load.answer.isCompleted()) {
                load.answer.complete(std::move(page));
                return;
            }
        }
        QFAIL("no load is waiting");
    }
    void fail()
    {
        for (Load &load : loads) {
            if (!load.answer.isCompleted()) {
                load.answer.completeError(std::make_exception_ptr(AppError(u"network_error"_s)));
                return;
            }
        }
        QFAIL("no load is waiting");
    }
};

QCoro::Task<QList<KugouPerfectionTagGroup>> readGroups(Source *s)
{
    // Counted so that a test can show the groups are read once and reused by later loads.
    ++s->groupReads;
    const QList<KugouPerfectionTagGroup> groups = s->groups;
    co_return groups;
}

QCoro::Task<KugouRecommendPage> load(Source *s, Filter filter, int page)
{
    // The list gets a copy of this Completer while the coroutine waits on the local one, so both
    // copies must share one result. The load is recorded before the wait; otherwise the test would
    // have nothing to answer.
    const Completer<KugouRecommendPage> answer;
    s->loads.append({std::move(filter), page, answer});
    co_return co_await answer.future();
}

struct RecommendRig
{
    RecommendRig()
        : bloc({.tagGroups = [this] { return readGroups(&source); },
            .albums
            = [this](Filter filter, int page) { return load(&source, std::move(filter), page); }})
        , tester(bloc.items(), QAbstractItemModelTester::FailureReportingMode::QtTest)
    { }
    // Loads a test left open end now, so that no handler is left waiting.
    ~RecommendRig()
    {
        for (const Source::Load &load : std::as_const(source.loads)) {
            if (!load.answer.isCompleted())
                load.answer.completeError(std::make_exception_ptr(AppError(u"closed"_s)));
        }
        clock.settle();
    }
    // The bloc's callbacks capture `this`, so a copied rig would have a bloc that still reaches
    // into the first rig's source.
    RecommendRig(const RecommendRig &) = delete;
    RecommendRig &operator=(const RecommendRig &) = delete;

    // Starts a fetch and returns while its load is still open. The optional stays empty until the
    // fetch ends, so call value() on it only after the load has been answered or failed.
    std::shared_ptr<std::optional<ResultValue<>>> fetch(bool showLoading)
    {
        auto answer = std::make_shared<std::optional<ResultValue<>>>();
        keeping.push_back(keepAnswer(bloc.fetch(showLoading), answer));
        clock.settle();
        return answer;
    }
    void answer(KugouRecommendPage page)
    {
        source.answer(std::move(page));
        clock.settle();
    }
    void fail()
    {
        source.fail();
        clock.settle();
    }
    void loadMore()
    {
        bloc.blocToLoadMore();
        clock.settle();
    }
    // A first page of 50 of `total` on screen.
    void loaded(qint64 total = 120)
    {
        fetch(true);
        answer({albums(0, 50), total});
    }

    // Declaration order matters: members are destroyed from the bottom up, so the tester goes
    // before the bloc whose items it watches, and the bloc before the source its callbacks use.
    FakeClock clock;
    Source source;
    KugouRecommendBloc bloc;
    QAbstractItemModelTester tester;
    std::vector<QCoro::Task<>> keeping;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class KugouRecommendBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pages of 50, 50 and 20 add up to the total of 120, so the fourth request for more must not
    // reach the source and the load count stays at 3.
    void pagesUntilTheTotalIsReached()
    {
        RecommendRig rig;
        const auto first = rig.fetch(true);
        QVERIFY(rig.bloc.showsSkeleton());
        rig.answer({albums(0, 50), 120});
        QCOMPARE(first->value(), ResultValue<>::fromSuccess(true));
        QVERIFY(rig.bloc.hasMore());
        QCOMPARE(rig.bloc.items()->count(), 50);
        rig.loadMore();
        QVERIFY(rig.bloc.isLoadingMore());
        QVERIFY(rig.bloc.isBusy());
        rig.answer({albums(50, 50), 120});
        rig.loadMore();
        QCOMPARE(rig.source.loads.last().page, 3);
        rig.answer({albums(100, 20), 120});
        QCOMPARE(rig.bloc.items()->count(), 120);
        QCOMPARE(rig.bloc.state().page, 3);
        QVERIFY(!rig.bloc.hasMore());
        rig.loadMore();
        QCOMPARE(rig.source.loads.size(), 3);
    }

    // A page of more that comes back empty ends the list, whatever total it claims: the
    // grid does not ask for the next page for ever.
    void anEmptyPageOfMoreEndsTheList()
    {
        RecommendRig rig;
        rig.loaded();
        rig.loadMore();
        rig.answer({albums(50, 0), 120});
        QVERIFY(!rig.bloc.hasMore());
        QCOMPARE(rig.bloc.items()->count(), 50);
        rig.loadMore();
        QCOMPARE(rig.source.loads.size(), 2);
    }

    // Two loads in all: the first page and a single request for page 2.
    void aSecondLoadOfMoreWhileOneRunsIsDropped()
    {
        RecommendRig rig;
        rig.loaded();
        rig.loadMore();
        rig.loadMore();
        QCOMPARE(rig.source.loads.size(), 2);
    }

    // The page number moves on only with a successful answer, so the retry asks for page 2, not 3.
    void aFailedLoadOfMoreAsksForTheSamePageAgain()
    {
        RecommendRig rig;
        rig.loaded();
        rig.loadMore();
        rig.fail();
        QVERIFY(!rig.bloc.isLoadingMore());
        QVERIFY(rig.bloc.hasMore());
        rig.loadMore();
        QCOMPARE(rig.source.loads.last().page, 2);
    }

    // A page of the old list that arrives after a refresh began never lands on the new list.
    void aPageOfMoreArrivingAfterANewerFetchIsDropped()
    {
        RecommendRig rig;
        rig.loaded();
        rig.loadMore(); // load 2: page 2 of the old list
        const auto refresh = rig.fetch(false); // load 3: page 1 again
        QVERIFY(rig.bloc.state().refreshing);
        // Goes to load 2, the oldest open one. The count stays at 50 and the loading mark clears,
        // though the refresh is still waiting.
        rig.answer({albums(50, 50), 120});
        QCOMPARE(rig.bloc.items()->count(), 50);
        QVERIFY(!rig.bloc.isLoadingMore());
        // Ids 500 to 549 occur in neither old page, so the comparison below would show any
        // leftover item.
        rig.answer({albums(500, 50), 120});
        QCOMPARE(refresh->value(), ResultValue<>::fromSuccess(true));
        QCOMPARE(rig.bloc.state().items, albums(500, 50));
        QCOMPARE(rig.bloc.state().page, 1);
        QVERIFY(!rig.bloc.isBusy());
    }

    // An overtaken fetch publishes nothing and still answers, so its pull indicator stops.
    void anOvertakenFetchAnswersWithoutPublishing()
    {
        RecommendRig rig;
        rig.loaded();
        const auto older = rig.fetch(false);
        const auto newer = rig.fetch(false);
        // Answers the older fetch. The list keeps albums 0 to 49 and stays marked as refreshing,
        // because the newer fetch is still open.
        rig.answer({albums(100, 50), 120});
        QCOMPARE(older->value(), ResultValue<>::fromSuccess(true));
        QCOMPARE(rig.bloc.state().items, albums(0, 50));
        QVERIFY(rig.bloc.state().refreshing);
        rig.answer({albums(200, 50), 120});
        QCOMPARE(newer->value(), ResultValue<>::fromSuccess(true));
        QCOMPARE(rig.bloc.state().items, albums(200, 50));
    }

    // `error` stands for both the bloc's failed state and the error in the fetch's answer. Only a
    // quiet refresh of a shown list expects neither: it keeps its items and just stops refreshing.
    void failuresKeepAShownListUnlessTheSkeletonWasAskedFor_data()
    {
        QTest::addColumn<bool>("wasLoaded");
        QTest::addColumn<bool>("showLoading");
        QTest::addColumn<bool>("error");
        QTest::addRow("first load") << false << true << true;
        QTest::addRow("refresh of a list") << true << false << false;
        QTest::addRow("reload with the skeleton") << true << true << true;
    }
    void failuresKeepAShownListUnlessTheSkeletonWasAskedFor()
    {
        QFETCH(bool, wasLoaded);
        QFETCH(bool, showLoading);
        QFETCH(bool, error);
        RecommendRig rig;
        if (wasLoaded)
            rig.loaded();
        const auto answer = rig.fetch(showLoading);
        rig.fail();
        QCOMPARE(rig.bloc.hasFailed(), error);
        QCOMPARE(answer->value().error.has_value(), error);
        if (!error) {
            QCOMPARE(rig.bloc.state().items, albums(0, 50));
            QVERIFY(!rig.bloc.state().refreshing);
        }
        // The groups read by the failed load are not kept when there was no list.
        QCOMPARE(rig.bloc.canFilter(), wasLoaded);
    }

    // A new filter empties the grid under the busy mark (not the empty view); a failure then
    // keeps the filter and shows the empty view.
    void aFilterShowsAnEmptyGridThenItsFirstPage()
    {
        RecommendRig rig;
        rig.loaded();
        const Filter picked{{.typeId = 1, .tagId = u"a"_s, .tagName = u"A1"_s}};
        rig.bloc.blocToApplyFilter(picked);
        rig.clock.settle();
        QVERIFY(rig.bloc.showsGrid());
        QVERIFY(rig.bloc.isBusy());
        QCOMPARE(rig.bloc.items()->count(), 0);
        QCOMPARE(rig.bloc.chips(), QStringList{u"A1"_s});
        QCOMPARE(rig.source.loads.last().filter, picked);
        QCOMPARE(rig.source.loads.last().page, 1);
        rig.fail();
        QVERIFY(rig.bloc.isLoaded());
        QVERIFY(!rig.bloc.showsGrid());
        QCOMPARE(rig.bloc.chips(), QStringList{u"A1"_s});
        // The filtered load reused the groups from the first load.
        QCOMPARE(rig.source.groupReads, 1);
    }

    // A total of 0 ends the list even after 50 items, and an empty first page ends it even with a
    // total of 120.
    void totalsDecideWhetherMoreComes_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<bool>("hasMore");
        QTest::addRow("more to come") << 50 << qint64(120) << true;
        QTest::addRow("all there") << 20 << qint64(20) << false;
        QTest::addRow("no total") << 50 << qint64(0) << false;
        QTest::addRow("an empty page that claims more") << 0 << qint64(120) << false;
    }
    void totalsDecideWhetherMoreComes()
    {
        QFETCH(int, count);
        QFETCH(qint64, total);
        RecommendRig rig;
        rig.fetch(true);
        rig.answer({albums(0, count), total});
        QTEST(rig.bloc.hasMore(), "hasMore");
    }

    void aSingleChoiceGroupKeepsOnePick()
    {
        KugouPerfectionFilter filter({group(1, false), group(2, true)}, {});
        QAbstractItemModelTester tester(
            &filter, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // toggle takes the group's row and the tag's position, while isSelected takes the type id:
        // row 0 is type 1. In row 0 the second pick replaces the first, in row 1 both stay, which
        // makes three.
        filter.toggle(0, 0);
        filter.toggle(0, 1);
        filter.toggle(1, 0);
        filter.toggle(1, 1);
        QCOMPARE(filter.selected().size(), 3);
        QVERIFY(!filter.isSelected(1, u"a"_s));
        QVERIFY(filter.isSelected(1, u"b"_s));
        QCOMPARE(filter.data(filter.index(1), KugouPerfectionFilter::CheckedRole).toList(),
            QVariantList({true, true}));
        // Toggling a picked tag again removes it.
        filter.toggle(1, 0);
        QVERIFY(!filter.isSelected(2, u"a"_s));
        filter.reset();
        QVERIFY(filter.selected().isEmpty());
    }

    // The panel's corner sits 13 left of the tap and 30 below it, unless an edge interferes: a tap
    // at (100, 50) gives (87, 80). A tap at x = 5 would give -8 and is held at 16. At height 900
    // the lowest corner is 264, which is 636 above the bottom; at height 500 that bound would be
    // -136, so the top margin of 16 wins.
    void thePanelStaysInsideTheWindow_data()
    {
        QTest::addColumn<QPointF>("tap");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<QPointF>("corner");
        QTest::addRow("room to the right") << QPointF(100, 50) << 900.0 << QPointF(87, 80);
        QTest::addRow("near the right edge") << QPointF(900, 50) << 900.0 << QPointF(444, 80);
        QTest::addRow("near the left edge") << QPointF(5, 50) << 900.0 << QPointF(16, 80);
        QTest::addRow("near the bottom") << QPointF(100, 500) << 900.0 << QPointF(87, 264);
        QTest::addRow("window lower than the panel")
            << QPointF(100, 50) << 500.0 << QPointF(87, 16);
    }
    void thePanelStaysInsideTheWindow()
    {
        QFETCH(QPointF, tap);
        QFETCH(qreal, height);
        QTEST(KugouPerfectionFilter::placement(tap, QSizeF(1000, height)), "corner");
    }
};

ORVIA_TEST(KugouRecommendBlocTest)

} // namespace orvia::test

#include "kugou_recommend_bloc_test.moc"
