/*
 * Drives a marquee controller and a tap debounce through a fake clock, so the tests decide when
 * time passes. Setters change the line's width, room or content, `clock.settle()` lets a deferred
 * start happen, and the tests then read the running state, the cycle length or signal counts.
 * Checks placed before `settle()` cover what must take effect at once, and those after it cover
 * what waits for the frame. The clock is created before the object under test, which takes it at
 * construction.
 */
#include "fake_clock.h"
#include "test_registry.h"
#include "ui_kit/action_tap_debounce.h"
#include "ui_kit/marquee_controller.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class MarqueeControllerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scrollsOnlyWhileWiderThanTheRoom_data()
    {
        QTest::addColumn<qreal>("content");
        QTest::addColumn<qreal>("room");
        QTest::addColumn<qreal>("tolerance");
        QTest::addColumn<bool>("running");
        const qreal unbounded = std::numeric_limits<qreal>::infinity();
        const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
        QTest::addRow("fits") << 150.0 << 200.0 << 0.0 << false;
        // Equal widths do not scroll: the content must exceed the room, not just fill it.
        QTest::addRow("exactly as wide") << 200.0 << 200.0 << 0.0 << false;
        QTest::addRow("wider") << 300.0 << 200.0 << 0.0 << true;
        QTest::addRow("text a hair wider") << 200.3 << 200.0 << 0.0 << true;
        // The limit of the tolerance still counts as fitting: 200.5 is not more than 200 + 0.5,
        // while 200.6 in the next row is.
        QTest::addRow("content within the rounding tolerance") << 200.5 << 200.0 << 0.5 << false;
        QTest::addRow("content past the tolerance") << 200.6 << 200.0 << 0.5 << true;
        QTest::addRow("unbounded room") << 5000.0 << unbounded << 0.0 << false;
        // Ordered comparisons with NaN are false, so a check for "wider" leaves the line still,
        // while a negated check for "fits" would start it.
        QTest::addRow("width not a number") << nan << 200.0 << 0.0 << false;
    }

    void scrollsOnlyWhileWiderThanTheRoom()
    {
        QFETCH(qreal, content);
        QFETCH(qreal, room);
        QFETCH(qreal, tolerance);
        QFETCH(bool, running);
        FakeClock clock;
        MarqueeController marquee(clock);
        marquee.setTolerance(tolerance);
        marquee.setAvailableWidth(room);
        marquee.setContentWidth(content);
        // The run starts after the frame that found the line too wide.
        QVERIFY(!marquee.isRunning());
        clock.settle();
        QCOMPARE(marquee.isRunning(), running);
    }

    void cycleCoversContentAndGapAtTheVelocity_data()
    {
        QTest::addColumn<qreal>("content");
        QTest::addColumn<qreal>("gap");
        QTest::addColumn<qreal>("velocity");
        QTest::addColumn<int>("cycleMs");
        // One cycle covers content and gap together: (300 + 50) / 35 is 10 s. The next row gives
        // 301 / 35 = 8.6 s, or 8600 ms.
        QTest::addRow("300 wide, gap 50, 35 px/s") << 300.0 << 50.0 << 35.0 << 10'000;
        QTest::addRow("rounded to the millisecond") << 251.0 << 50.0 << 35.0 << 8'600;
        // A velocity of zero has no finite cycle, so the length is expected to be 0 and not the
        // result of a division.
        QTest::addRow("no speed") << 300.0 << 50.0 << 0.0 << 0;
    }

    void cycleCoversContentAndGapAtTheVelocity()
    {
        QFETCH(qreal, content);
        QFETCH(qreal, gap);
        QFETCH(qreal, velocity);
        QFETCH(int, cycleMs);
        FakeClock clock;
        MarqueeController marquee(clock);
        marquee.setGap(gap);
        marquee.setVelocity(velocity);
        marquee.setContentWidth(content);
        QCOMPARE(marquee.cycleMs(), cycleMs);
    }

    void narrowingStartsAndWideningStops()
    {
        FakeClock clock;
        MarqueeController marquee(clock);
        marquee.setContentWidth(300);
        marquee.setAvailableWidth(400);
        clock.settle();
        QVERIFY(!marquee.isRunning());
        marquee.setAvailableWidth(250);
        clock.settle();
        QVERIFY(marquee.isRunning());
        // No `settle()` follows: a stop must be immediate, while the start above needs a frame.
        marquee.setAvailableWidth(400);
        QVERIFY(!marquee.isRunning());
    }

    void newContentRestartsFromTheStart()
    {
        FakeClock clock;
        MarqueeController marquee(clock);
        marquee.setAvailableWidth(200);
        marquee.setContentKey(u"first title"_s);
        marquee.setContentWidth(300);
        clock.settle();
        QVERIFY(marquee.isRunning());

        // The spies are attached after the first run has begun, so its signals stay out of the
        // counts below.
        QSignalSpy restarts(&marquee, &MarqueeController::restarted);
        QSignalSpy running(&marquee, &MarqueeController::runningChanged);
        marquee.setContentKey(u"second title"_s);
        // Back to the start at once; the new cycle begins after the frame.
        QCOMPARE(restarts.count(), 1);
        QVERIFY(!marquee.isRunning());
        clock.settle();
        QVERIFY(marquee.isRunning());
        // One restart comes from the key change and one from the new cycle. Running also changes
        // twice, to false and then to true.
        QCOMPARE(restarts.count(), 2);
        QCOMPARE(running.count(), 2);
    }

    void aStaleStartDoesNotRunAfterTheLineFits()
    {
        FakeClock clock;
        MarqueeController marquee(clock);
        marquee.setAvailableWidth(200);
        marquee.setContentWidth(300);
        // Both widths are set before the frame, so the start asked for by 300 is still pending
        // when 100 makes the line fit.
        marquee.setContentWidth(100);
        clock.settle();
        QVERIFY(!marquee.isRunning());
    }

    void sectionActionAcceptsOneTapPerInterval_data()
    {
        QTest::addColumn<QList<int>>("tapTimes");
        QTest::addColumn<int>("accepted");
        QTest::addRow("300 ms apart") << QList<int>{0, 300} << 1;
        QTest::addRow("600 ms apart") << QList<int>{0, 600} << 2;
        // The refused tap at 400 must not move the reference: 600 is measured from the accepted
        // tap at 0. Measured from 400, only 200 ms would have passed and the count would be 1.
        QTest::addRow("ignored taps do not extend the wait") << QList<int>{0, 400, 600} << 2;
        QTest::addRow("599 ms apart") << QList<int>{0, 599} << 1;
    }

    void sectionActionAcceptsOneTapPerInterval()
    {
        QFETCH(QList<int>, tapTimes);
        QFETCH(int, accepted);
        FakeClock clock;
        ActionTapDebounce debounce(clock);
        QSignalSpy spy(&debounce, &ActionTapDebounce::accepted);
        int now = 0;
        for (const int at : std::as_const(tapTimes)) {
            // Tap times are absolute while the clock moves by differences: {0, 400, 600} advances
            // it by 0, 400 and 200.
            clock.advance(at - now);
            now = at;
            debounce.tap();
        }
        QCOMPARE(spy.count(), accepted);
    }
};

ORVIA_TEST(MarqueeControllerTest)

} // namespace orvia::test

#include "marquee_controller_test.moc"
