#include "fake_clock.h"
#include "orvia_one/shared/player/volume_button_hold.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace volume_hold_detail {

// A hold over a volume of 30 (0 … 99) that writes down what it is asked, in order: "pressed",
// "step <value>", "through <direction>", "commit <value>".
struct HoldRig
{
    HoldRig()
        : hold({.clock = clock,
            .current = [this] { return volume; },
            .maximum = [] { return 99; },
            .step =
                [this](int value) {
                    log.append(u"step %1"_s.arg(value));
                    return true;
                },
            .stepThrough = [this](int direction) { log.append(u"through %1"_s.arg(direction)); },
            .commit = [this](int value) { log.append(u"commit %1"_s.arg(value)); },
            .pressed = [this] { log.append(u"pressed"_s); },
            .mayStart = [this] { return mayStart; },
            .stepsThrough = [this] { return stepsThrough; }})
    { }

    // Down at once, 500 ms, then 150 ms more: three steps.
    void holdFor650Ms(int direction)
    {
        if (direction > 0)
            hold.pressAdd();
        else
            hold.pressSub();
        clock.advance(500);
        clock.advance(150);
    }

    FakeClock clock;
    int volume = 30;
    bool mayStart = true;
    bool stepsThrough = false;
    QStringList log;
    VolumeButtonHold hold;
};

} // namespace volume_hold_detail

using namespace volume_hold_detail;

class VolumeButtonHoldTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A hold steps the held value and commits it at the release; one that steps through only
    // hands on the direction, reads no value and commits nothing.
    void aHoldStepsOrStepsThrough_data()
    {
        QTest::addColumn<bool>("stepsThrough");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QStringList>("log");

        QTest::addRow("up by value")
            << false << 1
            << QStringList{u"pressed"_s, u"step 31"_s, u"step 32"_s, u"step 33"_s, u"commit 33"_s};
        QTest::addRow("down by value")
            << false << -1
            << QStringList{u"pressed"_s, u"step 29"_s, u"step 28"_s, u"step 27"_s, u"commit 27"_s};
        QTest::addRow("up stepping through")
            << true << 1
            << QStringList{u"pressed"_s, u"through 1"_s, u"through 1"_s, u"through 1"_s};
        QTest::addRow("down stepping through")
            << true << -1
            << QStringList{u"pressed"_s, u"through -1"_s, u"through -1"_s, u"through -1"_s};
    }

    void aHoldStepsOrStepsThrough()
    {
        QFETCH(bool, stepsThrough);
        QFETCH(int, direction);
        QFETCH(QStringList, log);
        HoldRig rig;
        rig.stepsThrough = stepsThrough;
        rig.holdFor650Ms(direction);
        QVERIFY(rig.hold.isHeld());
        rig.hold.pressOut();
        QVERIFY(!rig.hold.isHeld());
        rig.clock.advance(1000);
        QCOMPARE(rig.log, log);
    }

    // Whether a press steps through is asked at each press: a press that stepped through
    // leaves nothing behind for the next one.
    void steppingThroughIsDecidedAtEachPress()
    {
        HoldRig rig;
        rig.stepsThrough = true;
        rig.hold.pressAdd();
        rig.stepsThrough = false;
        rig.clock.advance(500);
        rig.hold.pressOut();
        rig.hold.pressAdd();
        rig.hold.pressOut();
        QCOMPARE(rig.log,
            (QStringList{u"pressed"_s, u"through 1"_s, u"through 1"_s, u"pressed"_s, u"step 31"_s,
                u"commit 31"_s}));
    }

    // A press the start predicate refuses only stops the hold that was running: no press-start
    // call, no step, no commit of either press at the release.
    void aRefusedPressOnlyStopsTheRunningHold_data()
    {
        QTest::addColumn<bool>("stepsThrough");
        QTest::addColumn<QStringList>("before");
        QTest::addRow("by value") << false << QStringList{u"pressed"_s, u"step 31"_s};
        QTest::addRow("stepping through") << true << QStringList{u"pressed"_s, u"through 1"_s};
    }

    void aRefusedPressOnlyStopsTheRunningHold()
    {
        QFETCH(bool, stepsThrough);
        QFETCH(QStringList, before);
        HoldRig rig;
        rig.stepsThrough = stepsThrough;
        rig.hold.pressAdd();
        QCOMPARE(rig.log, before);
        rig.mayStart = false;
        rig.hold.pressSub();
        QVERIFY(!rig.hold.isHeld());
        rig.clock.advance(2000);
        rig.hold.pressOut();
        QCOMPARE(rig.log, before);

        // Refused from the start: nothing at all.
        HoldRig refused;
        refused.mayStart = false;
        refused.holdFor650Ms(1);
        refused.hold.pressOut();
        QVERIFY(refused.log.isEmpty());
    }

    void aHoldStopsAtTheTop()
    {
        FakeClock clock;
        int volume = 97;
        QList<int> steps;
        QList<int> commits;
        VolumeButtonHold hold({.clock = clock,
            .current = [&] { return volume; },
            .maximum = [] { return 99; },
            .step =
                [&](int value) {
                    steps.append(value);
                    return value != 98 || steps.size() > 1;
                },
            .commit = [&](int value) { commits.append(value); }});
        hold.pressAdd();
        for (int i = 0; i < 5; ++i)
            clock.advance(i == 0 ? 500 : 150);
        hold.pressOut();
        // The first step was refused and taken again; the top stops the steps.
        QCOMPARE(steps, (QList<int>{98, 98, 99}));
        QCOMPARE(commits, QList<int>{99});
        // A press that ends where it began commits nothing.
        volume = 99;
        hold.pressAdd();
        hold.pressOut();
        QCOMPARE(commits, QList<int>{99});
    }
};

ORVIA_TEST(VolumeButtonHoldTest)

} // namespace orvia::test

#include "volume_button_hold_test.moc"
