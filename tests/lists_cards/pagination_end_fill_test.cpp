#include "fake_clock.h"
#include "temp_preferences.h"
#include "test_registry.h"
#include "test_time_scale.h"
#include "ui_kit/grid_columns.h"
#include "ui_kit/pagination_end_fill.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A list of `rows` rows 100 high in a view 800 high, scrolled to `offset`.
struct ListShape
{
    qreal rows = 0;
    qreal offset = 0;
};

void show(PaginationEndFillController &fill, ListShape shape)
{
    fill.setHasMetrics(true);
    fill.setViewport(800);
    fill.setMaxExtent(std::max<qreal>(0, shape.rows * 100 - 800));
    fill.setPixels(shape.offset);
}

void pageFrames(FakeClock &clock, int count)
{
    clock.advance(PaginationEndFillController::FrameInterval * count);
    QCoreApplication::processEvents();
}

// A new paging state as the list's holder reports it, judged once the event loop turned.
void setLoadingMore(PaginationEndFillController &fill, bool loading)
{
    fill.setIsLoadingMore(loading);
    QCoreApplication::processEvents();
}

// Thirty rows scrolled near their end, which asks for the next page once.
void scrollNearTheEndOfThirtyRows(PaginationEndFillController &fill)
{
    fill.setItemCount(30);
    show(fill, {.rows = 30, .offset = 2200});
    fill.scrolled();
}

// A first page of two rows in an 800-high view, laid out and not yet drawn.
void showShortFirstPage(PaginationEndFillController &fill)
{
    fill.setItemCount(2);
    show(fill, {.rows = 2});
    fill.start();
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class PaginationEndFillTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A short first page in a tall window asks for page two after the first frame without any
    // scroll; page two still short: page three right after it arrived; the last page stops it.
    void fillsShortPagesUntilTheLastOne()
    {
        FakeClock clock;
        PaginationEndFillController fill(clock);
        QSignalSpy asked(&fill, &PaginationEndFillController::endReached);
        showShortFirstPage(fill);
        QCOMPARE(asked.count(), 0);
        pageFrames(clock, 1);
        QCOMPARE(asked.count(), 1);

        // The page loads, then arrives.
        setLoadingMore(fill, true);
        fill.setItemCount(4);
        show(fill, {.rows = 4});
        setLoadingMore(fill, false);
        pageFrames(clock, 1);
        QCOMPARE(asked.count(), 2);

        // The last page: no more requests, however far the user scrolls.
        fill.setHasMore(false);
        fill.setItemCount(6);
        show(fill, {.rows = 6});
        QCoreApplication::processEvents();
        pageFrames(clock, 1);
        fill.scrolled();
        QCOMPARE(asked.count(), 2);
    }

    // The list reports each step of a layout: rows resized to a new width before their header
    // grew look too short for a moment. A size is judged a frame after it last changed, and a
    // burst of changes that ends short asks once.
    void judgesASizeOnceItHeldStill()
    {
        FakeClock clock;
        PaginationEndFillController fill(clock);
        QSignalSpy asked(&fill, &PaginationEndFillController::endReached);
        fill.setItemCount(20);
        show(fill, {.rows = 20});
        fill.start();
        pageFrames(clock, 1);
        QCOMPARE(asked.count(), 0);

        // A new width: the rows first, too short alone, then the header above them.
        show(fill, {.rows = 6});
        fill.metricsChanged();
        show(fill, {.rows = 20});
        fill.metricsChanged();
        pageFrames(clock, 2);
        QCOMPARE(asked.count(), 0);

        // Narrower for good, changing again within the frame: one look, a frame after the last
        // change, and no second one while the page is asked for.
        show(fill, {.rows = 7});
        fill.metricsChanged();
        clock.advance(PaginationEndFillController::FrameInterval / 2);
        show(fill, {.rows = 6});
        fill.metricsChanged();
        clock.advance(PaginationEndFillController::FrameInterval / 2);
        QCOMPARE(asked.count(), 0);
        pageFrames(clock, 1);
        QCOMPARE(asked.count(), 1);
        fill.metricsChanged();
        pageFrames(clock, 2);
        QCOMPARE(asked.count(), 1);
    }

    // A busy machine can run the frame's time out before the window laid the list out: the
    // first look then waits for the window's frame (which it asks for), and a list still
    // undrawn asks nothing.
    // A frame synchronised before the first page was shown may report its swap late, queued
    // behind the page: the look still waits for a frame of the page itself.
    void looksOnceTheWindowDrewTheList_data()
    {
        QTest::addColumn<bool>("lateSwapReport");
        QTest::newRow("no frame before") << false;
        QTest::newRow("an earlier frame's report arrives late") << true;
    }
    void looksOnceTheWindowDrewTheList()
    {
        QFETCH(bool, lateSwapReport);
        FakeClock clock;
        QQuickWindow window;
        window.resize(200, 800);
        PaginationEndFillController fill(clock);
        fill.setWindow(&window);
        QSignalSpy asked(&fill, &PaginationEndFillController::endReached);
        if (lateSwapReport)
            Q_EMIT window.frameSwapped();
        showShortFirstPage(fill);
        pageFrames(clock, 3);
        QCOMPARE(asked.count(), 0);

        window.show();
        QVERIFY(asked.wait(scaledMs(10'000)));
        QCOMPARE(asked.count(), 1);

        // The next page, still short, drawn before the frame's time ran out: the look is the
        // frame's time as before.
        setLoadingMore(fill, true);
        fill.setItemCount(4);
        setLoadingMore(fill, false);
        QSignalSpy drawn(&window, &QQuickWindow::frameSwapped);
        window.update();
        QVERIFY(drawn.wait(scaledMs(10'000)));
        QCoreApplication::processEvents();
        QCOMPARE(asked.count(), 1);
        pageFrames(clock, 1);
        QCOMPARE(asked.count(), 2);
    }

    // Ratio 0.1 for scrolls: 60 % with 5,000 left asks nothing; 80 left (≤ 800 × 0.1) asks; 90 %
    // of the extent asks whatever is left.
    void scrollAsksNearTheEnd_data()
    {
        QTest::addColumn<qreal>("extent");
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<qreal>("threshold");
        QTest::addColumn<bool>("asks");
        QTest::newRow("60 %, 5,000 left") << 12500.0 << 7500.0 << -1.0 << false;
        QTest::newRow("80 left") << 12500.0 << 12420.0 << -1.0 << true;
        QTest::newRow("5 %, far from the end") << 100000.0 << 5000.0 << -1.0 << false;
        QTest::newRow("90 % of the extent") << 100000.0 << 90000.0 << -1.0 << true;
        QTest::newRow("threshold 300, exactly 300 left") << 5000.0 << 4700.0 << 300.0 << false;
        QTest::newRow("threshold 300, 299 left") << 5000.0 << 4701.0 << 300.0 << true;
        QTest::newRow("threshold wins over 90 %") << 100000.0 << 95000.0 << 300.0 << false;
    }
    void scrollAsksNearTheEnd()
    {
        QFETCH(qreal, extent);
        QFETCH(qreal, offset);
        QFETCH(qreal, threshold);
        QFETCH(bool, asks);
        FakeClock clock;
        PaginationEndFillController fill(clock);
        QSignalSpy asked(&fill, &PaginationEndFillController::endReached);
        fill.setThreshold(threshold);
        fill.setHasMetrics(true);
        fill.setViewport(800);
        fill.setMaxExtent(extent);
        fill.setPixels(offset);
        fill.scrolled();
        QCOMPARE(asked.count(), asks ? 1 : 0);
    }

    void asksNothingWhileBusyOrAtTheEnd_data()
    {
        QTest::addColumn<bool>("hasMore");
        QTest::addColumn<bool>("loadingMore");
        QTest::newRow("last page") << false << false;
        QTest::newRow("page loading") << true << true;
    }
    void asksNothingWhileBusyOrAtTheEnd()
    {
        QFETCH(bool, hasMore);
        QFETCH(bool, loadingMore);
        FakeClock clock;
        PaginationEndFillController fill(clock);
        QSignalSpy asked(&fill, &PaginationEndFillController::endReached);
        fill.setHasMore(hasMore);
        fill.setIsLoadingMore(loadingMore);
        show(fill, {.rows = 100, .offset = 9200});
        fill.scrolled();
        fill.metricsChanged();
        pageFrames(clock, 3);
        QCOMPARE(asked.count(), 0);
    }

    void asksNothingWhileTheFirstPageLoads()
    {
        FakeClock clock;
        PaginationEndFillController fill(clock);
        QSignalSpy asked(&fill, &PaginationEndFillController::endReached);
        fill.setIsLoading(true);
        show(fill, {.rows = 1});
        fill.start();
        pageFrames(clock, 2);
        fill.scrolled();
        QCOMPARE(asked.count(), 0);
    }

    // One request per latch: further scrolls ask nothing until the state changes. A failed page
    // (the load ended, no new rows) frees the latch without asking again until the user
    // scrolls.
    void failedPageWaitsForTheNextScroll()
    {
        FakeClock clock;
        PaginationEndFillController fill(clock);
        QSignalSpy asked(&fill, &PaginationEndFillController::endReached);
        scrollNearTheEndOfThirtyRows(fill);
        fill.scrolled();
        QCOMPARE(asked.count(), 1);
        QVERIFY(fill.isRequested());

        setLoadingMore(fill, true);
        setLoadingMore(fill, false);
        QVERIFY(!fill.isRequested());
        pageFrames(clock, 3);
        QCOMPARE(asked.count(), 1);

        fill.scrolled();
        QCOMPARE(asked.count(), 2);
    }

    // A page that arrived and a reload that put the first page back in the same turn leave the
    // count where it was, and the view at its end: that is a new list, so it asks again.
    void aPageUndoneInTheSameTurnAsksAgain()
    {
        FakeClock clock;
        PaginationEndFillController fill(clock);
        QSignalSpy asked(&fill, &PaginationEndFillController::endReached);
        scrollNearTheEndOfThirtyRows(fill);
        QCOMPARE(asked.count(), 1);
        setLoadingMore(fill, true);

        fill.setItemCount(60);
        fill.setIsLoadingMore(false);
        fill.setItemCount(30);
        QCoreApplication::processEvents();
        QVERIFY(!fill.isRequested());
        pageFrames(clock, 1);
        QCOMPARE(asked.count(), 2);
    }

    // QML hands the new state over one property at a time: rows first, then the end of the
    // load. Judged as one state, the page counts as arrived and a short list asks again.
    void judgesAStateAsAWhole()
    {
        FakeClock clock;
        PaginationEndFillController fill(clock);
        QSignalSpy asked(&fill, &PaginationEndFillController::endReached);
        showShortFirstPage(fill);
        pageFrames(clock, 1);
        QCOMPARE(asked.count(), 1);
        setLoadingMore(fill, true);

        fill.setItemCount(4);
        fill.setIsLoadingMore(false);
        show(fill, {.rows = 4});
        QCoreApplication::processEvents();
        pageFrames(clock, 1);
        QCOMPARE(asked.count(), 2);
    }

    // A new cover size changes how many rows fill the view: a fresh look two frames later
    // even though no row count changed.
    void coverSizeChangeChecksAfterTheRelayout()
    {
        FakeClock clock;
        TempPreferences prefs;
        GridColumns columns{CoverGridStore(*prefs)};
        PaginationEndFillController fill(clock);
        fill.setGridColumns(&columns);
        QSignalSpy asked(&fill, &PaginationEndFillController::endReached);
        fill.setItemCount(40);
        show(fill, {.rows = 40});
        fill.start();
        pageFrames(clock, 1);
        QCOMPARE(asked.count(), 0);

        // Larger columns: the same items now need fewer rows than fill the view. No size change
        // is reported here, so only the event's re-check can see it.
        show(fill, {.rows = 5});
        columns.musicCoverSizeChanged();
        pageFrames(clock, 1);
        QCOMPARE(asked.count(), 0);
        pageFrames(clock, 1);
        QCOMPARE(asked.count(), 1);
    }
};

ORVIA_TEST(PaginationEndFillTest)

} // namespace orvia::test

#include "pagination_end_fill_test.moc"
