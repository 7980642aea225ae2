/*
 * Checks how a mode snapshot answers internalModeOn and how resolveEnabledGates fills its two
 * gates from a grid of icons. The helpers build small grids that hold just the codes and gate
 * lists a case needs; a case then resolves a snapshot against such a grid and compares what comes
 * back. The icon for the current funcMode decides activeInputGate, the icon for the current
 * outputMode decides activeOutputGate. The last two cases pin copyWith and operator==, on which
 * the whole-snapshot comparisons elsewhere depend.
 */
#include "models/in_out_mode_snapshot.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Without a second argument the gate list is empty, which the cases below treat as an icon that
// has no gate.
InOutIconItem input(int funcMode, QList<int> gateOutputModes = {})
{
    return {.entity = InOutEntity::input,
        .funcMode = funcMode,
        .gateOutputModes = std::move(gateOutputModes)};
}

InOutIconItem output(int outputMode, QList<int> gateInternalIndexes = {})
{
    return {.entity = InOutEntity::output,
        .outputMode = outputMode,
        .gateInternalIndexes = std::move(gateInternalIndexes)};
}

// Puts the icons of a side into a single row, inputs first. An empty argument still gives that
// side a row, just one with no icons.
InOutIconGrid grid(QList<InOutIconItem> inputs, QList<InOutIconItem> outputs)
{
    return {{.entity = InOutEntity::input, .rows = {inputs}},
        {.entity = InOutEntity::output, .rows = {outputs}}};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class InOutModeSnapshotTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before internalModeOnIsExactlyOne and then runs that slot once per row
    // added here.
    void internalModeOnIsExactlyOne_data()
    {
        QTest::addColumn<QList<int>>("internalMode");
        QTest::addColumn<int>("index"); // -100: absent
        QTest::addColumn<bool>("on");

        const QList<int> mode = {1, 0, 1};
        QTest::addRow("first") << mode << 0 << true;
        QTest::addRow("off") << mode << 1 << false;
        QTest::addRow("last") << mode << 2 << true;
        QTest::addRow("past the end") << mode << 3 << false;
        QTest::addRow("negative") << mode << -1 << false;
        QTest::addRow("absent") << mode << -100 << false;
        // A stored 2 must read as off: the check is for the value 1, not for a non-zero value.
        QTest::addRow("two is not on") << QList<int>{2} << 0 << false;
        QTest::addRow("empty") << QList<int>{} << 0 << false;
    }

    void internalModeOnIsExactlyOne()
    {
        QFETCH(QList<int>, internalMode);
        QFETCH(int, index);
        QFETCH(bool, on);
        const InOutModeSnapshot snapshot{.internalMode = internalMode};
        // The column holds a plain int, so -100 is turned into nullopt here, while -1 goes through
        // as a real, negative index.
        QCOMPARE(snapshot.internalModeOn(index == -100 ? std::nullopt : std::optional(index)), on);
    }

    // Follows two snapshots through one grid. The final comparison gives both sides the same
    // activeOutputGate, since copyWith can't reset it to nullopt; the rest of the snapshot must
    // then be equal.
    void gatesComeFromTheCurrentInputAndOutput()
    {
        const InOutIconGrid icons
            = grid({input(2), input(4, {2, 3})}, {output(3), output(2, {0, 1})});
        // funcMode 4 finds the second input icon with its {2, 3}; outputMode 4 matches neither
        // output icon (3 and 2), so no output gate appears.
        const InOutModeSnapshot usbIn{.funcMode = 4, .outputMode = 4};
        const InOutModeSnapshot gated = resolveEnabledGates(icons, usbIn);
        QCOMPARE(gated.activeInputGate, (InOutEnabledGate{{}, {2, 3}, {}}));
        QCOMPARE(gated.activeOutputGate, std::nullopt);

        // The other way round: input icon 2 matches but has no list, while output icon 2 brings
        // {0, 1}, which lands in the first list of the gate.
        const InOutModeSnapshot hdmi{.funcMode = 2, .outputMode = 2};
        const InOutModeSnapshot hdmiGated = resolveEnabledGates(icons, hdmi);
        QCOMPARE(hdmiGated.activeInputGate, std::nullopt);
        QCOMPARE(hdmiGated.activeOutputGate, (InOutEnabledGate{{0, 1}, {}, {}}));
        // Only the gates change.
        QCOMPARE(hdmiGated.copyWith({.activeOutputGate = InOutEnabledGate{}}),
            hdmi.copyWith({.activeOutputGate = InOutEnabledGate{}}));
    }

    void iconsWithoutGateListsGiveNoGate()
    {
        const InOutIconGrid icons = grid({input(4)}, {output(2)});
        const InOutModeSnapshot snapshot{.funcMode = 4, .outputMode = 2};
        QCOMPARE(resolveEnabledGates(icons, snapshot), snapshot);
    }

    void theLastMatchingIconWins()
    {
        // Both icons have code 1. The result is {3}, not {2} and not a merged {2, 3}.
        const InOutIconGrid icons = grid({input(1, {2}), input(1, {3})}, {});
        const InOutModeSnapshot snapshot{.funcMode = 1};
        QCOMPARE(
            resolveEnabledGates(icons, snapshot).activeInputGate, (InOutEnabledGate{{}, {3}, {}}));
    }

    void aMatchingIconWithoutListsDoesNotReplaceAnEarlierGate()
    {
        // The second icon also matches 3, but its empty list is passed over, so {1} from the first
        // one stays.
        const InOutIconGrid icons = grid({}, {output(3, {1}), output(3)});
        const InOutModeSnapshot snapshot{.outputMode = 3};
        QCOMPARE(
            resolveEnabledGates(icons, snapshot).activeOutputGate, (InOutEnabledGate{{1}, {}, {}}));
    }

    void iconsWithoutACodeNeverMatch()
    {
        // Both icons carry gate lists but set neither funcMode nor outputMode, so even a default
        // snapshot must come back unchanged.
        InOutIconItem clock{.entity = InOutEntity::input, .clockMode = 0, .gateOutputModes = {2}};
        InOutIconItem i2s{.entity = InOutEntity::output, .isI2s = true, .gateI2sModes = {0}};
        const InOutModeSnapshot snapshot{};
        QCOMPARE(resolveEnabledGates(grid({clock}, {i2s}), snapshot), snapshot);
    }

    void aGateNotFoundKeepsTheSnapshotsOwn()
    {
        // The grid has no output icons, so nothing replaces {9}, while the input side is still
        // resolved.
        const InOutEnabledGate kept{{9}, {}, {}};
        const InOutModeSnapshot snapshot{.funcMode = 4, .activeOutputGate = kept};
        const auto resolved = resolveEnabledGates(grid({input(4, {2})}, {}), snapshot);
        QCOMPARE(resolved.activeOutputGate, kept);
        QCOMPARE(resolved.activeInputGate, (InOutEnabledGate{{}, {2}, {}}));
    }

    void copyWithSetsAndNeverClears()
    {
        const InOutEnabledGate in{{4}, {2, 3}, {}};
        const InOutEnabledGate out{{}, {4}, {}};
        const InOutModeSnapshot snapshot{.funcMode = 4,
            .outputMode = 2,
            .internalMode = {1, 0},
            .usbDacIsSfp = true,
            .activeInputGate = in,
            .activeOutputGate = out,
            .isNotHeadPhone = true,
            .clockMode = 1,
            .clockInfo = 0,
            .javsMode = 1};
        // The expected value is made by plain assignment, so that it doesn't depend on the
        // copyWith under test.
        InOutModeSnapshot playing = snapshot;
        playing.isPlaying = true;
        QCOMPARE(snapshot.copyWith({.isPlaying = true}), playing);
        QCOMPARE(snapshot.copyWith({}), snapshot);
        QCOMPARE(snapshot.copyWith({.activeInputGate = out}).activeInputGate, out);
    }

    void equalityCoversEveryField()
    {
        const InOutModeSnapshot base{.funcMode = 1, .outputMode = 4, .internalMode = {1, 1}};
        QCOMPARE(base, (InOutModeSnapshot{.funcMode = 1, .outputMode = 4, .internalMode = {1, 1}}));
        // base has no gates, so even an empty InOutEnabledGate must make a difference: a gate
        // without entries is not the same as no gate.
        const QList<InOutModeSnapshot> different = {
            base.copyWith({.isPlaying = true}),
            base.copyWith({.activeInputGate = InOutEnabledGate{}}),
            base.copyWith({.activeOutputGate = InOutEnabledGate{{1}, {}, {}}}),
        };
        for (const auto &other : different)
            QVERIFY(!(other == base));
        // Applies the change to a fresh copy, so base stays as it was and one check can't
        // influence the next.
        const auto differs = [&](auto change) {
            InOutModeSnapshot other = base;
            change(other);
            return !(other == base);
        };
        QVERIFY(differs([](InOutModeSnapshot &s) { s.funcMode = 2; }));
        QVERIFY(differs([](InOutModeSnapshot &s) { s.outputMode = 2; }));
        QVERIFY(differs([](InOutModeSnapshot &s) { s.internalMode = {1, 0}; }));
        QVERIFY(differs([](InOutModeSnapshot &s) { s.usbDacIsSfp = true; }));
        QVERIFY(differs([](InOutModeSnapshot &s) { s.isNotHeadPhone = false; }));
        // base leaves the clock and javs fields unset; 0 must count as a value of its own here and
        // in the two lines below.
        QVERIFY(differs([](InOutModeSnapshot &s) { s.clockMode = 0; }));
        QVERIFY(differs([](InOutModeSnapshot &s) { s.clockInfo = 0; }));
        QVERIFY(differs([](InOutModeSnapshot &s) { s.javsMode = 0; }));
    }
};

} // namespace orvia::test

using orvia::test::InOutModeSnapshotTest;
// Q_OBJECT sits in a .cpp file, so the moc output has to be included below, after the class is
// complete.
ORVIA_TEST(InOutModeSnapshotTest)
#include "in_out_mode_snapshot_test.moc"
