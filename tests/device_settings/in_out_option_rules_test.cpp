/*
 * Checks how stored output settings become slider, up/down and select labels, option indices and
 * tip keys, and how one setting limits another. Most checks are table driven: a data slot fills
 * rows, and the test slot of the same name fetches one row, calls a rule function and compares the
 * result. Where a page matters, its rows come from the real tables for a model and output key, so
 * a change there can alter results here. The later checks cover the volume level panel, first its
 * pure conversion functions and then the controller with its signal.
 */
#include "in_out_metatypes.h"
#include "orvia_one/features/device_settings/bloc/in_out_volume_level_panel_controller.h"
#include "orvia_one/features/device_settings/bloc/output_sub_setting_rules.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using F = OutputSettingField;

// The row of `field` on the page of `model`'s output `key`.
OutputSettingRow rowOf(const QString &model, const QString &key, OutputSettingField field)
{
    // The first row with a matching field wins and is returned as a copy. A missing row only logs
    // a warning, which by itself does not fail a test; the caller then goes on with a default row.
    for (const OutputSettingRow &row : outputSettingRowsFor(model, key)) {
        if (row.field == field)
            return row;
    }
    qWarning("no such row");
    return {};
}

// Rows come from the same lookup that rowOf uses, so a row and its page agree as long as both get
// the same model and key.
OutputSubSettingPage pageOf(const QString &model, const QString &key)
{
    return {.deviceCode = model, .subType = key, .rows = outputSettingRowsFor(model, key)};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test pairs each slot with the data slot named after it plus _data, so the two must be renamed
// together. Each test builds its own settings and controllers, and no state is kept in the class
// between slots.
class InOutOptionRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sliderLabels_data()
    {
        // The enum travels through the table as an int and is cast back with F(field) in the test,
        // here and in the other tables with a field column.
        QTest::addColumn<int>("field");
        QTest::addColumn<LocalOutputSetting>("setting");
        QTest::addColumn<QString>("label");

        // Balance is stored with 25 as the centre, and the distance from it goes to one side: 20
        // is 5 below and gives L5, 30 is 5 above and gives R5.
        const auto balance
            = [](int v) { return LocalOutputSetting{}.copyWith({.balanceValue = v}); };
        // The two ends have different scales. The minimum is -80dB plus 1dB per level, so level 10
        // gives -70dB; the maximum is -5dB plus 0.5dB per level, so level 10 gives 0dB and 11
        // gives +0.5dB.
        const auto levels = [](int min, int max) {
            return LocalOutputSetting{}.copyWith({.volumeMinLevel = min, .volumeMaxLevel = max});
        };
        QTest::addRow("balance left") << int(F::balanceValue) << balance(20) << u"L5 / R0"_s;
        QTest::addRow("balance centre") << int(F::balanceValue) << balance(25) << u"L0 / R0"_s;
        QTest::addRow("balance right") << int(F::balanceValue) << balance(30) << u"L0 / R5"_s;
        // The row's field is volumeMinLevel alone, yet the label shows both ends, so the rule also
        // reads volumeMaxLevel from the setting. Zero carries no sign, while values above it get a
        // plus.
        QTest::addRow("normal range")
            << int(F::volumeMinLevel) << levels(10, 10) << u"MIN -70dB / MAX 0dB"_s;
        QTest::addRow("half step above")
            << int(F::volumeMinLevel) << levels(0, 11) << u"MIN -80dB / MAX +0.5dB"_s;
        QTest::addRow("half step below")
            << int(F::volumeMinLevel) << levels(10, 9) << u"MIN -70dB / MAX -0.5dB"_s;
    }
    void sliderLabels()
    {
        QFETCH(int, field);
        QFETCH(LocalOutputSetting, setting);
        QFETCH(QString, label);
        const OutputSettingRow row{.field = F(field), .control = SliderRow{}};
        QCOMPARE(outputSliderLabel(row, setting), label);
        // With no setting at all the label must be empty instead of showing the text of a default
        // setting.
        QCOMPARE(outputSliderLabel(row, std::nullopt), QString());
    }

    void upDownLabels_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");

        // Trim is stored as a count of half-decibel cuts: 3 gives -1.5 dB and 4 gives -2 dB, with
        // no decimal when the result is whole.
        QTest::addRow("trim odd") << int(F::codecTrim) << 3 << u"-1.5 dB"_s;
        QTest::addRow("trim even") << int(F::codecTrim) << 4 << u"-2 dB"_s;
        QTest::addRow("trim floor") << int(F::codecTrim) << 10 << u"-5 dB"_s;
        // Optical level runs from 0 to 40 in half steps starting at -10, so 21 gives -10 + 10.5 =
        // 0.5. Unlike trim, it keeps one decimal even for whole numbers and has no unit.
        QTest::addRow("optical bottom") << int(F::opticalLevel) << 0 << u"-10.0"_s;
        QTest::addRow("optical half") << int(F::opticalLevel) << 21 << u"0.5"_s;
        QTest::addRow("optical top") << int(F::opticalLevel) << 40 << u"10.0"_s;
    }
    void upDownLabels()
    {
        QFETCH(int, field);
        QFETCH(int, value);
        QFETCH(QString, label);
        // The value is written through the field selector onto a default setting, so the setter
        // and the label rule must agree on which member a field stands for.
        const LocalOutputSetting setting = withOutputInt(LocalOutputSetting{}, F(field), value);
        QCOMPARE(outputUpDownLabel(F(field), setting), label);
    }

    void selectLabels_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("field");
        QTest::addColumn<LocalOutputSetting>("setting");
        QTest::addColumn<QString>("label");

        // One select row shows two stored values, opticalMsb for the bits and opticalLsb for the
        // rate. Index 8 is past the end of the bit list and falls back to its last entry, while
        // index 4 is a valid rate.
        QTest::addRow("optical clamped")
            << u"TK410"_s << u"tk410_2"_s << int(F::opticalMsb)
            << LocalOutputSetting{}.copyWith({.opticalMsb = 8, .opticalLsb = 4})
            << u"24 bits / 96kHz"_s;
        // Each part is clamped on its own: 30 goes to the last bit depth, and -2 goes to the first
        // rate, 32kHz.
        QTest::addRow("optical beyond the lists")
            << u"TK410"_s << u"tk410_2"_s << int(F::opticalMsb)
            << LocalOutputSetting{}.copyWith({.opticalMsb = 30, .opticalLsb = -2})
            << u"24 bits / 32kHz"_s;
        QTest::addRow("speaker curve by value")
            << u"TK720"_s << u"tk720_3"_s << int(F::volumeTable)
            << LocalOutputSetting{}.copyWith({.volumeTable = 1}) << u"Default Volume Curve"_s;
        // With pre-out on, the label is the fixed text handed in by the caller, whatever curve is
        // stored. The text is a parameter, so the test can pass its own word.
        QTest::addRow("speaker curve fixed by pre-out")
            << u"TK720"_s << u"tk720_2"_s << int(F::volumeTable)
            << LocalOutputSetting{}.copyWith({.volumeTable = 1, .isPreoutLevelOnOff = true})
            << u"fixed"_s;
        QTest::addRow("empty DSD upsampling shows the first mode")
            << u"TK650"_s << u"tk650_1"_s << int(F::dsdUpSamplingMode) << LocalOutputSetting{}
            << u"BYPASS"_s;
        QTest::addRow("stored DSD upsampling")
            << u"TK650"_s << u"tk650_1"_s << int(F::dsdUpSamplingMode)
            << LocalOutputSetting{}.copyWith({.dsdUpSamplingMode = u"DSD128"_s}) << u"DSD128"_s;
        // The label follows samplingRate, where 4 is 96kHz, and not maxSamplingRate, although the
        // row's field is the latter.
        QTest::addRow("PCM shows the resample rate")
            << u"TK720"_s << u"tk720_1"_s << int(F::maxSamplingRate)
            << LocalOutputSetting{}.copyWith({.maxSamplingRate = 2, .samplingRate = 4})
            << u"96kHz"_s;
        // A stored value that matches no option gives an empty label here, unlike the optical
        // lists, which clamp.
        QTest::addRow("value outside the options")
            << u"TK720"_s << u"tk720_1"_s << int(F::mqaType)
            << LocalOutputSetting{}.copyWith({.mqaType = 7}) << QString();
    }
    void selectLabels()
    {
        QFETCH(QString, model);
        QFETCH(QString, key);
        QFETCH(int, field);
        QFETCH(LocalOutputSetting, setting);
        QFETCH(QString, label);
        QCOMPARE(
            outputSelectLabel(rowOf(model, key, F(field)), pageOf(model, key), setting, u"fixed"_s),
            label);
    }

    // The speaker curves are offered in another order than their values.
    void speakerCurveSelection()
    {
        const OutputSettingRow row = rowOf(u"TK720"_s, u"tk720_3"_s, F::volumeTable);
        const QStringList options = outputOptionsFor(row, pageOf(u"TK720"_s, u"tk720_3"_s));
        // Stored value 1 sits at index 3 and value 2 at index 1, so a value must be mapped to its
        // place in the list and can't be used as the index itself.
        QCOMPARE(
            outputSelectedIndex(row, options, LocalOutputSetting{}.copyWith({.volumeTable = 1})),
            3);
        QCOMPARE(
            outputSelectedIndex(row, options, LocalOutputSetting{}.copyWith({.volumeTable = 2})),
            1);
    }

    void tipKeys_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("tip");

        // The tip depends on the row label together with the model and output key. The labels act
        // as lookup keys here, so they must be kept exactly as they are spelt, and rewording one
        // needs the rule changed with it.
        QTest::addRow("mqa") << u"MQA Type"_s << u"TK720"_s << u"usb"_s << u"output_mqa_type"_s;
        QTest::addRow("pcm tk650 family") << u"PCM Resampling Frequency"_s << u"TK721A"_s
                                          << u"tk721a_1"_s << u"output_tk650_sampling"_s;
        QTest::addRow("pcm others") << u"PCM Resampling Frequency"_s << u"TK450"_s << u"tk450_1"_s
                                    << u"output_tk330_sampling"_s;
        QTest::addRow("fir tk650") << u"FIR interpoation phase Filter"_s << u"TK331"_s
                                   << u"tk331_2"_s << u"tk650_phase_filter_content"_s;
        // This row and the next share the key tk330_2 and differ only in the model, so the model
        // has to decide between them.
        QTest::addRow("fir tk450") << u"FIR interpoation phase Filter"_s << u"TK330B"_s
                                   << u"tk330_2"_s << u"tk330b_tk450_phase_filter_content"_s;
        QTest::addRow("fir tk330") << u"FIR interpoation phase Filter"_s << u"TK330"_s
                                   << u"tk330_2"_s << u"tk330_phase_filter_content"_s;
        // The key hdmi_TK650 belongs to a model that has its own DSD tip, so the HDMI check must
        // come before the model check. The USB fibre row likewise gets the USB tip.
        QTest::addRow("dsd on hdmi first")
            << u"DSD Mode"_s << u"TK650"_s << u"hdmi_TK650"_s << u"output_dsd_mode_hdmi"_s;
        QTest::addRow("dsd on usb fibre")
            << u"DSD Mode"_s << u"TK310"_s << u"usb_fiber"_s << u"output_dsd_mode_usb"_s;
        QTest::addRow("dsd tk331")
            << u"DSD Mode"_s << u"TK331"_s << u"tk331_1"_s << u"output_tk330_dsd"_s;
        QTest::addRow("dsd tk650")
            << u"DSD Mode"_s << u"TK650"_s << u"tk650_2"_s << u"output_tk650_dsd"_s;
        QTest::addRow("dsd tk720")
            << u"DSD Mode"_s << u"TK720"_s << u"tk720_1"_s << u"output_tk450_tk720_dsd"_s;
        QTest::addRow("dsd other")
            << u"DSD Mode"_s << u"TK410"_s << u"tk410_1"_s << u"output_dsd_mode"_s;
        QTest::addRow("i2s") << u"I2S OUT (DVI)"_s << u"TK330"_s << u"tk330_1"_s
                             << u"output_i2s_out"_s;
        QTest::addRow("volume range") << u"audio_volume_level_set"_s << u"TK410"_s << u"tk410_1"_s
                                      << u"output_volume_level"_s;
        // A label without a tip gives an empty key.
        QTest::addRow("switch rows have none")
            << u"clear_lower_bit"_s << u"TK720"_s << u"usb"_s << QString();
    }
    void tipKeys()
    {
        QFETCH(QString, label);
        QFETCH(QString, model);
        QFETCH(QString, key);
        QFETCH(QString, tip);
        QCOMPARE(outputTipMessageKey(OutputSettingRow{.label = label}, model, key), tip);
    }

    void pcmRefit_data()
    {
        QTest::addColumn<int>("maxRate");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("kept");

        // Rates and caps are indices into different scales. Cap 1 is 48 kHz and rate 4 is 96 kHz,
        // so the rate no longer fits and drops to 0, not to the highest rate allowed.
        QTest::addRow("96 kHz under a 48 kHz cap") << 1 << 4 << 0;
        QTest::addRow("44.1 kHz under a 48 kHz cap") << 1 << 1 << 1;
        QTest::addRow("anything under auto") << 0 << 8 << 8;
        // Index 12 is first brought down to 8, the last rate, and cap 4 still lets that through,
        // so 8 is kept. Under cap 3 the same rate 8 would be reset to 0, as the next row shows.
        QTest::addRow("a rate beyond the table, clamped") << 4 << 12 << 8;
        QTest::addRow("384 kHz under a 192 kHz cap") << 3 << 8 << 0;
    }
    void pcmRefit()
    {
        QFETCH(int, maxRate);
        QFETCH(int, rate);
        QFETCH(int, kept);
        QCOMPARE(refitSamplingRate(maxRate, rate), qint64(kept));
    }

    // Software volume and pre-out exclude each other only where the page has both rows.
    void volumeExclusion()
    {
        const QList<OutputSettingRow> both = outputSettingRowsFor(u"TK720"_s, u"tk720_2"_s);
        const QList<OutputSettingRow> softwareOnly = outputSettingRowsFor(u"TK720"_s, u"tk720_3"_s);
        QVERIFY(preoutExclusiveWithSoftwareVolume(both));
        QVERIFY(!preoutExclusiveWithSoftwareVolume(softwareOnly));

        const LocalOutputSetting preoutOn
            = LocalOutputSetting{}.copyWith({.isPreoutLevelOnOff = true});
        const LocalOutputSetting softwareOn = LocalOutputSetting{}.copyWith({.digitalVolume = 1});
        // Turning one on must clear the other in the same step. Comparing whole settings also
        // proves that no other member changes.
        QCOMPARE(withOutputToggled(preoutOn, both, F::digitalVolume),
            LocalOutputSetting{}.copyWith({.digitalVolume = 1}));
        QCOMPARE(withOutputToggled(softwareOn, both, F::isPreoutLevelOnOff),
            LocalOutputSetting{}.copyWith({.isPreoutLevelOnOff = true}));
        // Switching either off leaves the other.
        const LocalOutputSetting neither = LocalOutputSetting{};
        QCOMPARE(withOutputToggled(softwareOn, both, F::digitalVolume), neither);
        // This page has no pre-out row, so a stored pre-out flag has to survive when software
        // volume is switched on.
        QCOMPARE(withOutputToggled(preoutOn, softwareOnly, F::digitalVolume),
            preoutOn.copyWith({.digitalVolume = 1}));
    }

    void volumeLevelConversions_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("slider");
        QTest::addColumn<int>("reported");

        // Levels 0 to 20 spread evenly over a slider of 0 to 99, 4.95 per level, so 10 lands on
        // 49.5. Out-of-range levels are clamped on the way in: 25 becomes 99.0 and comes back as
        // 20.
        QTest::addRow("below the range") << -3 << 0.0 << 0;
        QTest::addRow("bottom") << 0 << 0.0 << 0;
        QTest::addRow("middle") << 10 << 49.5 << 10;
        QTest::addRow("top") << 20 << 99.0 << 20;
        QTest::addRow("beyond the range") << 25 << 99.0 << 20;
    }
    void volumeLevelConversions()
    {
        QFETCH(int, level);
        QFETCH(double, slider);
        QFETCH(int, reported);
        QCOMPARE(volume_level::levelToSlider(level), slider);
        QCOMPARE(volume_level::sliderToLevel(volume_level::levelToSlider(level)), reported);
    }

    void volumeLevelLabels()
    {
        QCOMPARE(volume_level::minDbLabel(volume_level::levelToSlider(10)), u"-70dB"_s);
        QCOMPARE(volume_level::maxDbLabel(volume_level::levelToSlider(10)), u"0dB"_s);
        // Level 25 is clamped to 20 before the label is made, which gives -80 + 20 = -60dB.
        QCOMPARE(volume_level::minDbLabel(volume_level::levelToSlider(25)), u"-60dB"_s);
        QCOMPARE(volume_level::maxDbLabel(volume_level::levelToSlider(20)), u"+5dB"_s);
        QCOMPARE(volume_level::maxDbLabel(volume_level::levelToSlider(1)), u"-4.5dB"_s);
        QCOMPARE(volume_level::maxDbLabel(volume_level::levelToSlider(15)), u"+2.5dB"_s);
    }

    // A drag lands the minimum on even levels only and the maximum on every level; past the
    // ends it stops at them; a bar without size ignores the drag.
    void volumeLevelDragSnapping()
    {
        const double width = 320;
        // dragTo returns an optional, and reading it is valid only because the width is above
        // zero; a zero width gives an empty one, as checked further down.
        const auto minAt = [&](double x) {
            return volume_level::sliderToLevel(*volume_level::dragTo(false, width, x));
        };
        const auto maxAt = [&](double x) {
            return volume_level::sliderToLevel(*volume_level::dragTo(true, width, x));
        };
        // The odd step of 3.7 makes the positions fall between the snap points as well as near
        // them, and the range starts left of the track to include the clamped end.
        for (double x = -50; x < 200; x += 3.7)
            QCOMPARE(minAt(x) % 2, 0);
        QCOMPARE(minAt(-500), 0);
        QCOMPARE(minAt(500), 20);
        // The maximum track's centre runs from 160 to 310: its middle is level 10, 0dB.
        QCOMPARE(maxAt(235), 10);
        QCOMPARE(volume_level::maxDbLabel(*volume_level::dragTo(true, width, 235)), u"0dB"_s);
        // The 150 pixels from 160 to 310 hold 20 level steps, so 7.5 pixels is one level and moves
        // the maximum from 10 to 11, or +0.5dB.
        QCOMPARE(
            volume_level::maxDbLabel(*volume_level::dragTo(true, width, 235 + 7.5)), u"+0.5dB"_s);
        QVERIFY(!volume_level::dragTo(false, 0, 40));
        // The two tracks never overlap.
        QVERIFY(volume_level::thumbLeft(false, width, 99) + 30 <= 115);
        // Taken together, the two checks put the minimum thumb's furthest left edge at 85 or less
        // and the maximum thumb's nearest left edge at 130 or more, which leaves room for a width
        // of 30 between them.
        QVERIFY(volume_level::thumbLeft(true, width, 0) + 30 >= width - 160);
    }

    // The panel keeps its thumbs while dragged, takes new levels outside a drag, reports both
    // levels per step and preset, and User reports nothing.
    void volumeLevelPanelState()
    {
        InOutVolumeLevelPanelController panel;
        QSignalSpy reports(&panel, &InOutVolumeLevelPanelController::levelsChanged);
        // Levels 0 and 20 match no preset, so the panel shows index 3, the User mode.
        panel.sync(0, 20);
        QCOMPARE(panel.modeIndex(), 3);
        QCOMPARE(panel.minDbLabel(), u"-80dB"_s);
        QCOMPARE(panel.maxDbLabel(), u"+5dB"_s);

        // A bar that has no size yet takes no drag.
        panel.dragStart();
        panel.dragTo(true, 235);
        QCOMPARE(reports.count(), 0);
        panel.setBarWidth(320);
        panel.dragTo(true, 235);
        QCOMPARE(reports.count(), 1);
        QCOMPARE(reports.last(), (QList<QVariant>{0, 10}));
        // The drag has already moved the maximum to 10. Taking 4 and 4 from the next sync would
        // pull the thumbs from under the pointer, so both calls must leave the labels alone until
        // dragEnd.
        panel.sync(0, 10); // the page's echo of the step
        panel.sync(4, 4); // and anything else during the drag
        QCOMPARE(panel.maxDbLabel(), u"0dB"_s);
        QCOMPARE(panel.minDbLabel(), u"-80dB"_s);
        panel.dragEnd();
        panel.sync(10, 10);
        QCOMPARE(panel.modeIndex(), 0);

        // The preset moves both thumbs and reports them at once, without waiting for a sync.
        panel.selectMode(2);
        QCOMPARE(reports.last(), (QList<QVariant>{20, 20}));
        const int before = int(reports.count());
        // Choosing User keeps the levels at 20 and 20. The mode stays 3 even though those levels
        // equal the preset just used, so an explicit choice wins over matching the levels.
        panel.selectMode(3);
        QCOMPARE(panel.modeIndex(), 3);
        QCOMPARE(int(reports.count()), before);
        QCOMPARE(panel.minDbLabel(), u"-60dB"_s);
    }
};

} // namespace orvia::test

using orvia::test::InOutOptionRulesTest;
// The .moc include below is needed because a class with Q_OBJECT is defined in this source file,
// and it must come after the class definition.
ORVIA_TEST(InOutOptionRulesTest)
#include "in_out_option_rules_test.moc"
