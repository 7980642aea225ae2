#include "fake_clock.h"
#include "orvia_one/features/orvia_fm/bloc/orvia_fm_tune_wheel.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// A wheel over a tuner that is on at 95.0 MHz in the band 86 to 110, with channels at
// `channels`; it records what it sends.
struct WheelRig
{
    explicit WheelRig(QList<double> channels = {87.5, 89.1}, int dragSign = -1)
    {
        state.channelHz = std::move(channels);
        wheel = std::make_unique<OrviaFmTuneWheel>(OrviaFmTuneWheel::Inputs{.clock = clock,
            .state = [this]() -> const OrviaFmState & { return state; },
            .dragSign = dragSign,
            .playIndex = [this](int position) { positions.append(position); },
            .setHz = [this](double hz) { committed.append(hz); }});
    }

    // Advances in frames until the fling rests; the time it took.
    std::chrono::milliseconds flingToRest()
    {
        std::chrono::milliseconds spent{0};
        while (wheel->isFlinging() && spent < 20s) {
            clock.advance(16ms);
            spent += 16ms;
        }
        return spent;
    }

    FakeClock clock;
    OrviaFmState state{.status = OrviaFmStatus::Loaded, .powerOn = true, .hz = 95.0};
    QList<int> positions;
    QList<double> committed;
    std::unique_ptr<OrviaFmTuneWheel> wheel;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class OrviaFmWheelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Dragging across the wheel's whole width moves a seventh of the band; before the width
    // is known a band is 3725 px. The phone layout lowers the frequency to the right, the
    // tablet raises it.
    void pixelsPerBand_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("sign");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("hz");
        QTest::addRow("unmeasured, phone") << 0.0 << -1 << 372.5 << 92.6;
        QTest::addRow("unmeasured, tablet") << 0.0 << 1 << 372.5 << 97.4;
        QTest::addRow("a measured width, phone") << 400.0 << -1 << 280.0 << 92.6;
        QTest::addRow("past the end stops there") << 400.0 << 1 << 5000.0 << 110.0;
    }
    void pixelsPerBand()
    {
        QFETCH(double, width);
        QFETCH(int, sign);
        QFETCH(double, dx);
        QFETCH(double, hz);
        WheelRig rig({}, sign);
        rig.wheel->setWheelWidth(width);
        rig.wheel->start();
        rig.wheel->update(dx);
        QCOMPARE(qRound(rig.wheel->effectiveHz() * 10), qRound(hz * 10));
    }

    void aSlowReleaseCommitsLater()
    {
        WheelRig rig;
        rig.wheel->start();
        rig.wheel->update(-37.25);
        QVERIFY(rig.wheel->holdsDragPosition());
        // The shown frequency is not rounded while the wheel moves.
        QCOMPARE(rig.wheel->effectiveHz(), 95.24);
        rig.wheel->end(-150);
        rig.clock.advance(119ms);
        QCOMPARE(rig.committed.size(), 0);
        rig.clock.advance(1ms);
        QCOMPARE(rig.committed, QList<double>{95.2});
        QVERIFY(!rig.wheel->holdsDragPosition());
        QCOMPARE(rig.wheel->pollQuietUntil(), rig.clock.monotonicNow() + 4000ms);
        // Committing: the wheel tells nothing more until the next drag starts.
        const auto positions = rig.positions;
        rig.wheel->update(-100);
        QCOMPARE(rig.positions, positions);
    }

    // A fling decays as v × 0.135^t: at 1000 px/s it travels about 500 px and rests after
    // about 7 s; the commit follows 120 ms after the rest.
    void aFlingCommitsAfterItRests()
    {
        WheelRig rig;
        rig.wheel->start();
        rig.wheel->update(-1);
        rig.wheel->end(-1000);
        QVERIFY(rig.wheel->isFlinging());
        const auto spent = rig.flingToRest();
        QVERIFY2(spent > 6500ms && spent < 7500ms, qPrintable(QString::number(spent.count())));
        QCOMPARE(rig.committed.size(), 0);
        rig.clock.advance(110ms);
        QCOMPARE(rig.committed.size(), 0);
        rig.clock.advance(10ms);
        QCOMPARE(rig.committed.size(), 1);
        // 1 px of drag and v / ln(1 / 0.135) px of travel, over 3725 px per band.
        const double expected = 95.0 + 24.0 * (1 + 1000 / std::log(1 / 0.135)) / 3725;
        QCOMPARE(rig.committed.first(), std::round(expected * 10) / 10);
    }

    void aFlingStopsAtTheBandsEnd()
    {
        WheelRig rig;
        rig.wheel->start();
        rig.wheel->end(-50000);
        const auto spent = rig.flingToRest();
        QVERIFY(spent < 1s);
        rig.clock.advance(120ms);
        QCOMPARE(rig.committed, QList<double>{110.0});
    }

    // A new drag cancels the pending commit and a running fling; only the last rest commits.
    void aNewDragCancelsTheCommit()
    {
        WheelRig rig;
        rig.wheel->start();
        rig.wheel->update(-37.25);
        rig.wheel->end(0);
        rig.clock.advance(60ms);
        rig.wheel->start();
        rig.clock.advance(500ms);
        QCOMPARE(rig.committed.size(), 0);
        rig.wheel->end(-3000);
        rig.clock.advance(100ms);
        rig.wheel->start();
        QVERIFY(!rig.wheel->isFlinging());
        rig.clock.advance(10s);
        QCOMPARE(rig.committed.size(), 0);
        rig.wheel->end(0);
        rig.clock.advance(120ms);
        QCOMPARE(rig.committed.size(), 1);
    }

    // Far from every channel the code 1005 goes once, however long the wheel moves; crossing
    // a channel sends its index and the distance codes as they change; never more than one
    // live position per 120 ms.
    void livePositions()
    {
        WheelRig far({87.5, 105.0});
        far.wheel->start();
        for (int step = 0; step < 40; ++step) {
            far.clock.advance(130ms);
            far.wheel->update(-1.5);
        }
        QCOMPARE(far.positions, QList<int>{1005});

        WheelRig crossing({87.5, 95.6});
        crossing.wheel->start();
        // A tenth of a MHz per step.
        for (int step = 0; step < 11; ++step) {
            crossing.clock.advance(130ms);
            crossing.wheel->update(-3725.0 / 240);
        }
        QCOMPARE(crossing.positions,
            (QList<int>{1005, 1004, 1003, 1002, 1001, 1, 1001, 1002, 1003, 1004, 1005}));

        WheelRig fast({87.5, 95.6});
        fast.wheel->start();
        for (int step = 0; step < 100; ++step) {
            fast.clock.advance(10ms);
            fast.wheel->update(-1.6);
        }
        QVERIFY(fast.positions.size() <= 9);
    }

    void offTakesNoGestures()
    {
        WheelRig rig;
        rig.state.powerOn = false;
        rig.wheel->start();
        rig.wheel->update(-300);
        rig.wheel->end(-2000);
        rig.clock.advance(10s);
        QVERIFY(!rig.wheel->holdsDragPosition());
        QVERIFY(!rig.wheel->isFlinging());
        QCOMPARE(rig.committed.size(), 0);
        QCOMPARE(rig.positions.size(), 0);
    }

    // The strip never holds more than the width's ticks and two, and moves less than one.
    void tickStrip()
    {
        WheelRig rig;
        rig.wheel->setWheelWidth(301);
        QCOMPARE(rig.wheel->tickCount(), 33);
        rig.wheel->start();
        for (int step = 0; step < 50; ++step) {
            rig.wheel->update(-3.3);
            QVERIFY(rig.wheel->stripShift() >= 0 && rig.wheel->stripShift() < 10);
        }
    }
};

} // namespace orvia::test

using orvia::test::OrviaFmWheelTest;
ORVIA_TEST(OrviaFmWheelTest)
#include "orvia_fm_wheel_test.moc"
