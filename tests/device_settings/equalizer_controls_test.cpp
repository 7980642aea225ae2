/*
 * Checks the arithmetic behind the knob, the gain rows and the frequency track, with no window and
 * no streamer. Most tests call the free functions with rows of numbers; the last ones drive
 * EqualizerKnobController through its setters and drag calls. Angles are in degrees, clockwise
 * from the right. No animation runs here: setTurnProgress takes its place, with 0 as the start of
 * a turn and 1 as its end.
 */
#include "orvia_one/features/device_settings/bloc/equalizer_controls.h"
#include "orvia_one/features/device_settings/bloc/equalizer_knob_controller.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace equalizer_controls;

namespace {
namespace ORVIA_UNIT {

// The point of the knob's whole box at `angle` degrees from its centre, `radius` out.
QPointF pointAt(double angle, double size, double radius = 40)
{
    // Screen y grows downwards, so adding the sine turns clockwise, as touchAngle counts: 90
    // degrees lies straight below the centre.
    const double a = qDegreesToRadians(angle);
    return {knobOuterWidth(size) / 2 + std::cos(a) * radius,
        knobOuterHeight(size) / 2 + std::sin(a) * radius};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class EqualizerControlsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The result is the angle to stop at, not the distance turned. It may lie outside 0 to 360, so
    // that the knob does not spin back through whole rounds: from 725 the way to 0 ends at 720,
    // five degrees back, and from -90 the way to 300 ends at -60, 30 degrees on. An exact half
    // goes anticlockwise.
    void shortestPathTurnsLessThanHalfARound_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<double>("turned");
        QTest::newRow("Jazz to Dance") << 0.0 << 210.0 << -150.0;
        QTest::newRow("Jazz to Folk: exactly half, anticlockwise") << 0.0 << 180.0 << -180.0;
        QTest::newRow("start to Rock") << 0.0 << 150.0 << 150.0;
        QTest::newRow("start to Pop") << 0.0 << 270.0 << -90.0;
        QTest::newRow("start to Classic") << 0.0 << 330.0 << -30.0;
        QTest::newRow("from several rounds") << 725.0 << 0.0 << 720.0;
        QTest::newRow("from below zero") << -90.0 << 300.0 << -60.0;
    }
    void shortestPathTurnsLessThanHalfARound()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QTEST(shortestPath(from, to), "turned");
    }

    // The angle is first brought into one round, then compared with the presets, which also meet
    // across 0: 350 is ten degrees from Jazz. On a tie the order of the table decides, not the
    // angle. At 255 Pop (270) wins over Hip Hop (240) because its row comes first.
    void nearestPresetPrefersTheEarlierRowOnATie_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<QString>("preset");
        QTest::newRow("15: Jazz and Custom1 tie") << 15.0 << u"Jazz"_s;
        QTest::newRow("16") << 16.0 << u"Custom1"_s;
        QTest::newRow("255: Hip Hop and Pop tie") << 255.0 << u"Pop"_s;
        QTest::newRow("350 wraps to Jazz") << 350.0 << u"Jazz"_s;
        QTest::newRow("-200 is 160") << -200.0 << u"Rock"_s;
        QTest::newRow("735 is 15") << 735.0 << u"Jazz"_s;
    }
    void nearestPresetPrefersTheEarlierRowOnATie()
    {
        QFETCH(double, angle);
        QTEST(nearestPreset(angle).name, "preset");
    }

    // The points are the middle of the right, bottom and top edges of the whole box. The top gives
    // 270, not -90.
    void touchAnglesRunClockwiseFromTheRight()
    {
        const double size = 200;
        QCOMPARE(touchAngle(knobOuterWidth(size), knobOuterHeight(size) / 2, size), 0.0);
        QCOMPARE(touchAngle(knobOuterWidth(size) / 2, knobOuterHeight(size), size), 90.0);
        QCOMPARE(touchAngle(knobOuterWidth(size) / 2, 0, size), 270.0);
    }

    // The knob gets what is left beside its surroundings, from 0 up to 200. At 300 x 250 the width
    // decides: 300 - 152 = 148. At 150 nothing is left, and the result is 0, not a negative size.
    void knobSizeFitsTheHalf_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("size");
        QTest::newRow("400 x 300") << 400.0 << 300.0 << 200.0;
        QTest::newRow("300 x 250") << 300.0 << 250.0 << 148.0;
        QTest::newRow("narrower than 152") << 150.0 << 400.0 << 0.0;
        QTest::newRow("large") << 1200.0 << 900.0 << 200.0;
    }
    void knobSizeFitsTheHalf()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, size);
        QCOMPARE(knobSize(width, height), size);
        // The box keeps some width and height even around a knob of size 0, so the bounds do not
        // go below 152 and 100.
        QVERIFY(knobOuterWidth(size) <= std::max(width, 152.0));
        QVERIFY(knobOuterHeight(size) <= std::max(height, 100.0));
    }

    // One position is put through both functions. The frequency scale is uneven: 10 to 25 covers
    // 50 to 150 Hz, while 55 is already 1.5 kHz. The gain is the position less 10 and is not
    // limited here, hence 80 dB for 90.
    void labelsAndTexts_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QString>("gain");
        QTest::newRow("25") << 25 << u"150Hz"_s << u"15 dB"_s;
        QTest::newRow("55") << 55 << u"1.5kHz"_s << u"45 dB"_s;
        QTest::newRow("90") << 90 << u"16kHz"_s << u"80 dB"_s;
        QTest::newRow("3") << 3 << u"29Hz"_s << u"-7 dB"_s;
        QTest::newRow("10") << 10 << u"50Hz"_s << u"0 dB"_s;
    }
    void labelsAndTexts()
    {
        QFETCH(int, position);
        QTEST(frequencyLabel(position), "frequency");
        QTEST(gainText(position), "gain");
    }

    void rowFormsAndPeak()
    {
        QVERIFY(isCompactGainRow(47));
        QVERIFY(!isCompactGainRow(48));
        // The first position is left out; the highest of the others is divided by 20. So {20, 10,
        // ...} gives 10 / 20 = 0.5 and {20, 0, ...} gives 0. A negative position or an empty list
        // gives 0 as well.
        QCOMPARE(mainPeak({10, 15, 5, 20, 0, 10}), 1.0);
        QCOMPARE(mainPeak({20, 10, 10, 10, 10, 10}), 0.5);
        QCOMPARE(mainPeak({20, 0, 0, 0, 0, 0}), 0.0);
        QCOMPARE(mainPeak({10, -4}), 0.0);
        QCOMPARE(mainPeak({}), 0.0);
    }

    // Missing places are filled from the same places of the defaults, and what goes beyond their
    // length is cut: seven frequencies become five.
    void shortListsArePaddedWithTheDefaults()
    {
        QCOMPARE(padded(QList<int>{12}, defaultGains()), (QList<int>{12, 10, 10, 10, 10, 10}));
        QCOMPARE(padded(QList<int>{}, defaultFrequencies()), defaultFrequencies());
        QCOMPARE(padded(QList<int>{1, 2, 3, 4, 5, 6, 7}, defaultFrequencies()),
            (QList<int>{1, 2, 3, 4, 5}));
    }

    // A track 330 wide has a bar of 280.5 and 250.5 of travel for the handles' left edges.
    void trackDragsStayAHandleFromTheNeighbours_data()
    {
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("delta");
        QTest::addColumn<int>("position");
        const QList<int> spread = {10, 30, 50, 70, 90};
        // Position 50 of 90 puts the left edge at 139.2 of 250.5. Ten further is 149.2, which is
        // 53.6 and rounds to 54.
        QTest::newRow("free move") << spread << 2 << 10.0 << 54;
        // The second handle's left edge is at 83.5: the third stops 30 to the right of it.
        QTest::newRow("third towards the second") << spread << 2 << -200.0 << 41;
        QTest::newRow("first stops at the start") << spread << 0 << -500.0 << 0;
        QTest::newRow("last stops at the end")
            << QList<int>{10, 30, 50, 70, 80} << 4 << 500.0 << 90;
        // The fourth handle's edge is at 194.8, so the last one stops at 224.8, which is 80.8 and
        // rounds to 81.
        QTest::newRow("last towards the fourth") << spread << 4 << -500.0 << 81;
        // The neighbours at 10 and 14 are too close for a handle between them, so the lower limit
        // lies above the upper one and the position is left alone.
        QTest::newRow("no room: stays") << QList<int>{10, 12, 14, 70, 90} << 1 << 20.0 << 12;
    }
    void trackDragsStayAHandleFromTheNeighbours()
    {
        QFETCH(QList<int>, positions);
        QFETCH(int, index);
        QFETCH(double, delta);
        const FreqTrack track{330};
        QCOMPARE(track.trackWidth(), 280.5);
        QTEST(track.dragged(positions, index, delta), "position");
    }

    void aTrackWithoutRoomGivesZero()
    {
        // A track of 30 leaves no travel for a handle 30 wide, and index 5 is outside a list of
        // two. The extra brackets keep the commas in the braces from splitting the macro's
        // arguments.
        QCOMPARE((FreqTrack{30}.dragged({10, 30, 50, 70, 90}, 2, 5)), 0);
        QCOMPARE((FreqTrack{330}.dragged({10, 30}, 5, 5)), 0);
    }

    // Pop at 270 is reached as -90. An unknown mode still turns the knob, to Basic's 300 as -60,
    // but no label is marked as selected.
    void theKnobTurnsInFromZeroTheShortWay_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("target");
        QTest::newRow("Rock") << 7 << 150.0;
        QTest::newRow("Pop") << 11 << -90.0;
        QTest::newRow("Classic") << 1 << -30.0;
        QTest::newRow("unknown turns to Basic") << 42 << -60.0;
    }
    void theKnobTurnsInFromZeroTheShortWay()
    {
        QFETCH(int, mode);
        EqualizerKnobController knob;
        knob.setSize(200);
        knob.setEqMode(mode);
        knob.setTurnProgress(0);
        knob.start();
        QCOMPARE(knob.turnFrom(), 0.0);
        QTEST(knob.turnTo(), "target");
        knob.setTurnProgress(1.0);
        QTEST(knob.currentAngle(), "target");
        const QList<EqualizerRow> &labels = knob.labels()->rows();
        const bool anySelected = std::any_of(
            labels.cbegin(), labels.cend(), [](const EqualizerRow &row) { return row.selected; });
        QCOMPARE(anySelected, mode != 42);
    }

    // A click on the selected preset is silent. A click on another one selects it in the
    // controller at once, without waiting for setEqMode, and turns from 0 to 210 the short way, as
    // -150.
    void clicksChooseOnlyAnotherPreset()
    {
        EqualizerKnobController knob;
        knob.setEqMode(2);
        QSignalSpy chosen(&knob, &EqualizerKnobController::presetChosen);
        knob.clickPreset(2);
        QCOMPARE(chosen.count(), 0);
        knob.clickPreset(9);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), 9);
        QCOMPARE(knob.selectedType(), 9);
        QCOMPARE(knob.turnTo(), -150.0);
    }

    // The signal comes at the press and at the release, not for presets passed in between, so a
    // long turn does not send a selection at each step.
    void aDragChoosesAtItsStartAndItsEnd()
    {
        EqualizerKnobController knob;
        knob.setSize(200);
        knob.setEqMode(2);
        knob.start();
        knob.setTurnProgress(1);
        QSignalSpy chosen(&knob, &EqualizerKnobController::presetChosen);
        // Begins at 16 degrees: Custom1; the knob jumps there.
        const QPointF start = pointAt(16, 200);
        knob.beginDrag(start.x(), start.y());
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), 3);
        // The owner's new mode is ignored while the drag runs.
        knob.setEqMode(8);
        QCOMPARE(knob.selectedType(), 3);
        // Turned on by 100 degrees, from the knob's angle at the start (Custom1's 30).
        const QPointF moved = pointAt(116, 200);
        knob.updateDrag(moved.x(), moved.y());
        QCOMPARE(knob.currentAngle(), 130.0);
        // 130 is ten degrees from the preset at 120 and twenty from Rock at 150. The selection
        // follows the drag, though nothing is signalled until it ends.
        QCOMPARE(knob.selectedType(), 6);
        knob.endDrag();
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(chosen.at(1).at(0).toInt(), 6);
        // On release the knob settles on the preset's own angle, ten degrees back from where it
        // was let go.
        QCOMPARE(knob.turnTo(), 120.0);
    }

    // The release signals even when nothing changed since the press. An owner must bear the
    // repeat; EqualizerBloc answers a selection of its current mode without sending anything.
    void aDragThatStaysChoosesTheSamePresetTwice()
    {
        EqualizerKnobController knob;
        knob.setSize(100);
        QSignalSpy chosen(&knob, &EqualizerKnobController::presetChosen);
        const QPointF at = pointAt(150, 100, 20);
        knob.beginDrag(at.x(), at.y());
        knob.endDrag();
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(chosen.at(0).at(0).toInt(), 7);
        QCOMPARE(chosen.at(1).at(0).toInt(), 7);
    }
};

} // namespace orvia::test

using orvia::test::EqualizerControlsTest;
ORVIA_TEST(EqualizerControlsTest)

#include "equalizer_controls_test.moc"
