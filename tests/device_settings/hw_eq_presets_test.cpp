/*
 * Checks the value code behind the hardware equaliser with no page or streamer: the preset table,
 * the bands made from it, the user slots and the choice of the selected band. Two of the tests are
 * table-driven, so a `_data` slot fills the rows and the slot of the same name runs once per row.
 * Shared expectations come from `createFlatHwEqBands`, which the tests use as the neutral value.
 */
#include "orvia_one/features/device_settings/bloc/hw_eq_bands.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_state.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class HwEqPresetsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void presetTable_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("labelKey");
        QTest::addColumn<bool>("userSlot");
        QTest::addRow("rock") << 8 << u"hw_eq_preset_rock"_s << false;
        // User slots do not sit in one run of indexes: slot 1 is 7 and slot 3 is 11, while 10
        // between them is a fixed preset. Slot numbers therefore cannot be had by subtracting 7.
        QTest::addRow("slot 1 at 7") << 7 << u"hw_eq_preset_custom_1"_s << true;
        QTest::addRow("slot 3 at 11") << 11 << u"hw_eq_preset_custom_3"_s << true;
        QTest::addRow("10 is heavy metal, no slot") << 10 << u"hw_eq_preset_heavy_metal"_s << false;
        QTest::addRow("past the table") << 14 << u"hw_eq_preset_basic"_s << false;
        QTest::addRow("negative") << -1 << u"hw_eq_preset_basic"_s << false;
    }

    void presetTable()
    {
        QFETCH(int, index);
        QFETCH(QString, labelKey);
        QFETCH(bool, userSlot);
        QCOMPARE(QString::fromLatin1(presetDefByIndex(index).labelKey), labelKey);
        QCOMPARE(hwEqCustomKeyOf(index).has_value(), userSlot);
    }

    void fixedPresetBands()
    {
        const QList<HwEqBand> rock = bandsFromFixedPreset(8);
        QCOMPARE(rock.size(), 10);
        // The outer parentheses are needed because the macro would otherwise split its arguments
        // at the commas inside the braces.
        QCOMPARE(rock.at(1), (HwEqBand{.id = 2, .enabled = true, .freq = 62, .gain = 4, .q = 1}));
        QCOMPARE(rock.at(9).gain, 2.0);
        // A user slot and an unknown number: switched-on flat bands.
        for (const int index : {7, 99})
            QCOMPARE(bandsFromFixedPreset(index), createFlatHwEqBands(true));
        // Without an argument the flat bands come switched off, unlike the `true` form compared
        // above.
        const QList<HwEqBand> flat = createFlatHwEqBands();
        QCOMPARE(flat.at(0), (HwEqBand{.id = 1, .enabled = false, .freq = 31, .gain = 0, .q = 1}));
        QCOMPARE(flat.at(9).freq, 16000.0);
    }

    void customSlots()
    {
        const HwEqCustomSlots flat = HwEqCustomSlots::flat();
        const QList<HwEqBand> rock = bandsFromFixedPreset(8);
        const HwEqCustomSlots changed = flat.withSlot(HwEqCustomKey::custom3, rock);
        QCOMPARE(changed[HwEqCustomKey::custom3], rock);
        for (const HwEqCustomKey key : {HwEqCustomKey::custom1, HwEqCustomKey::custom2,
                 HwEqCustomKey::custom4, HwEqCustomKey::custom5})
            QCOMPARE(changed[key], createFlatHwEqBands());
        // `withSlot` returns a changed copy, so the slots it was called on must still be flat.
        QCOMPARE(flat[HwEqCustomKey::custom3], createFlatHwEqBands());

        // The streamer's lists go to the slots in order, custom1 first.
        const HwEqCustomSlots read = HwEqCustomSlots::of({createFlatHwEqBands(), rock,
            createFlatHwEqBands(), createFlatHwEqBands(true), createFlatHwEqBands()});
        QCOMPARE(read[HwEqCustomKey::custom2], rock);
        QCOMPARE(read[HwEqCustomKey::custom4], createFlatHwEqBands(true));
        QCOMPARE(read[HwEqCustomKey::custom1], createFlatHwEqBands());
    }

    void selectedBand_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("withBands");
        QTest::addColumn<int>("id");
        QTest::addRow("the selected one") << 4 << true << 4;
        // Ten bands have ids 1 to 10, so 11 matches none.
        QTest::addRow("no such band: the first") << 11 << true << 1;
        QTest::addRow("no bands: flat band 1") << 3 << false << 1;
    }

    void selectedBand()
    {
        QFETCH(int, selected);
        QFETCH(bool, withBands);
        QFETCH(int, id);
        const HwEqualizerState state = HwEqualizerState{}.copyWith({
            .bands = withBands ? bandsFromFixedPreset(0) : QList<HwEqBand>{},
            .selectedBandId = selected,
        });
        const HwEqBand band = state.selectedBand();
        QCOMPARE(band.id, id);
        // Preset bands are enabled and default flat ones are not, so this flag also tells which
        // source the band came from.
        QCOMPARE(band.enabled, withBands);
        if (!withBands)
            QCOMPARE(band, createFlatHwEqBands().first());
    }
};

} // namespace orvia::test

using orvia::test::HwEqPresetsTest;
// The class has Q_OBJECT in a .cpp file, so its moc output is included below.
ORVIA_TEST(HwEqPresetsTest)
#include "hw_eq_presets_test.moc"
