/*
 * Pins the settings tables: which rows an output page shows for a model and a page key, which
 * input rows a model has, and which output mode and title a key leads to. Expected output pages
 * are written as row numbers, which rows() turns into labels, and labelsOf() strips the real rows
 * down to labels so that both lists compare in order. The page cases therefore prove selection and
 * order alone. The two "carry" cases look at descriptions, fields and controls, for chosen pages.
 * A label changed in the tables must be changed in RowLabels as well.
 */
#include "models/in_out_setting_tables.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Keeps the order and any repeated labels, so a row that is missing, doubled or moved shows up in
// the comparison.
QStringList labelsOf(const QList<OutputSettingRow> &rows)
{
    QStringList labels;
    for (const auto &row : rows)
        labels.append(row.label);
    return labels;
}

QStringList labelsOf(const QList<InputSettingRow> &rows)
{
    QStringList labels;
    for (const auto &row : rows)
        labels.append(row.label);
    return labels;
}

// The labels of the numbered output rows, as the tables name them.
const QStringList RowLabels = {
    u"MQA Type"_s,
    u"PCM Resampling Frequency"_s,
    u"DSD Mode"_s,
    u"DSD Upsampling"_s,
    u"FIR interpoation phase Filter"_s,
    u"Headphone Output Impedance"_s,
    u"volume_table_title"_s,
    u"I2S OUT (HDMI)"_s,
    u"I2S OUT (DVI)"_s,
    u"audio_optical_out_set"_s,
    u"audio_preout_level_set"_s,
    u"audio_preout_level_set"_s,
    u"audio_volume_level_set"_s,
    u"audio_balance_setting"_s,
    u"audio_optical_level_setting"_s,
    u"audio_codec_trim"_s,
    u"SoftWare Volume Control"_s,
    u"clear_lower_bit"_s,
    u"USB Audio Volume Control"_s,
    u"USB Reset Boost"_s,
    u"USB Reset Boost (external DAC power-cycles)"_s,
    u"HDMI Passthrough"_s,
    u"DRC Mode"_s,
    u"Phase Invert"_s,
};

// Numbers count from 1: rows({1, 9}) gives "MQA Type" and "I2S OUT (DVI)". The valid range is 1 to
// 24, as QList::at requires an index inside the list. Inserting a label in the middle of RowLabels
// shifts the numbers after it and so changes the expected pages.
QStringList rows(std::initializer_list<int> numbers)
{
    QStringList labels;
    // Numbers 11 and 12 give the same label, so the page cases can't tell these two rows apart;
    // outputRowsCarryTheirControls does that by their descriptions.
    for (const int number : numbers)
        labels.append(RowLabels.at(number - 1));
    return labels;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class InOutSettingTablesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pages shared by several models are named once at the top; the others are spelled out in the
    // row that uses them.
    void outputPagesByModelAndKey_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("labels");

        const QStringList usb = rows({1, 2, 3, 17, 18, 19, 20});
        // Differs from usb in its last row alone: 21, the USB Reset Boost label with the
        // power-cycle remark, in place of 20.
        const QStringList usbTk720 = rows({1, 2, 3, 17, 18, 19, 21});
        const QStringList hdmi = rows({2, 3, 22, 17, 18});
        // The hdmi page without row 22, "HDMI Passthrough"; TK331 and TK650 use it.
        const QStringList hdmiNoPassthrough = rows({2, 3, 17, 18});
        const QStringList basic = rows({1, 2, 3, 17, 18});

        QTest::addRow("TK720 usb") << u"TK720"_s << u"usb"_s << usbTk720;
        QTest::addRow("TK720 hdmi") << u"TK720"_s << u"hdmi"_s << hdmi;
        // TK720 takes both the plain hdmi key and the one with its own suffix, and both lead to
        // the same page.
        QTest::addRow("TK720 hdmi_TK720") << u"TK720"_s << u"hdmi_TK720"_s << hdmi;
        QTest::addRow("TK720 1") << u"TK720"_s << u"tk720_1"_s << basic;
        QTest::addRow("TK720 2") << u"TK720"_s << u"tk720_2"_s << rows({12, 7, 17, 18, 5, 2, 3});
        QTest::addRow("TK720 3") << u"TK720"_s << u"tk720_3"_s << rows({17, 7, 18, 5, 2, 3});
        // A key that belongs to another model gives an empty page; there is no fallback to the
        // plain hdmi one.
        QTest::addRow("TK720 key of the tk410") << u"TK720"_s << u"hdmi_TK410"_s << QStringList();
        // Both models share their pages, and the keys say tk721a even for TK721. The names go
        // through qPrintable because addRow formats printf-style and needs a char pointer for %s.
        for (const QString &model : {u"TK721A"_s, u"TK721"_s}) {
            QTest::addRow("%s usb", qPrintable(model)) << model << u"usb"_s << usbTk720;
            QTest::addRow("%s hdmi", qPrintable(model)) << model << u"hdmi"_s << hdmi;
            QTest::addRow("%s 1", qPrintable(model)) << model << u"tk721a_1"_s << basic;
            QTest::addRow("%s 2", qPrintable(model))
                << model << u"tk721a_2"_s << rows({12, 7, 17, 18, 5, 2, 3});
            QTest::addRow("%s 3", qPrintable(model))
                << model << u"tk721a_3"_s << rows({17, 7, 18, 5, 2, 3});
            // The suffixed key that works for TK720 is unknown here, although the plain hdmi page
            // has the same rows.
            QTest::addRow("%s hdmi_TK720", qPrintable(model))
                << model << u"hdmi_TK720"_s << QStringList();
        }
        for (const QString &model : {u"TK450"_s, u"TK450A"_s}) {
            QTest::addRow("%s usb", qPrintable(model)) << model << u"usb"_s << usb;
            QTest::addRow("%s hdmi", qPrintable(model)) << model << u"hdmi"_s << hdmi;
            QTest::addRow("%s 1", qPrintable(model))
                << model << u"tk450_1"_s << rows({12, 17, 18, 5, 6, 2, 3});
            QTest::addRow("%s 2", qPrintable(model)) << model << u"tk450_2"_s << basic;
        }
        // Unlike the models above, these two are tested with a suffixed hdmi key, and the B
        // variant uses the suffix without the B.
        for (const QString &model : {u"TK330"_s, u"TK330B"_s}) {
            QTest::addRow("%s usb", qPrintable(model)) << model << u"usb"_s << usb;
            QTest::addRow("%s hdmi", qPrintable(model)) << model << u"hdmi_TK330"_s << hdmi;
            QTest::addRow("%s 1", qPrintable(model))
                << model << u"tk330_1"_s << rows({1, 9, 2, 3, 17, 18});
            QTest::addRow("%s 2", qPrintable(model))
                << model << u"tk330_2"_s << rows({11, 17, 18, 24, 5, 2, 3});
        }
        QTest::addRow("TK331 usb") << u"TK331"_s << u"usb"_s << usb;
        QTest::addRow("TK331 hdmi") << u"TK331"_s << u"hdmi_TK331"_s << hdmiNoPassthrough;
        // Row 4, "DSD Upsampling", stands between 2 and 3 here. Among the pages listed it appears
        // just for TK331 and TK650.
        QTest::addRow("TK331 1") << u"TK331"_s << u"tk331_1"_s << rows({1, 8, 2, 4, 3, 17, 18});
        QTest::addRow("TK331 2") << u"TK331"_s << u"tk331_2"_s
                                 << rows({11, 18, 24, 5, 2, 4, 3, 17});
        QTest::addRow("TK410 usb") << u"TK410"_s << u"usb"_s << usb;
        QTest::addRow("TK410 hdmi") << u"TK410"_s << u"hdmi_TK410"_s << hdmi;
        // The order matters beyond this case: outputRowsCarryTheirControls reads this page by
        // position, where index 3 is row 13, index 6 is row 16 and index 7 is row 14.
        QTest::addRow("TK410 1") << u"TK410"_s << u"tk410_1"_s
                                 << rows({23, 18, 12, 13, 2, 3, 16, 14});
        QTest::addRow("TK410 2") << u"TK410"_s << u"tk410_2"_s << rows({10, 18, 15});
        QTest::addRow("TK310 usb") << u"TK310"_s << u"usb"_s << usb;
        // The fibre key must open the same page as usb.
        QTest::addRow("TK310 usb fibre") << u"TK310"_s << u"usb_fiber"_s << usb;
        QTest::addRow("TK310 hdmi") << u"TK310"_s << u"hdmi"_s << hdmi;
        QTest::addRow("TK310 1") << u"TK310"_s << u"tk310_1"_s << basic;
        QTest::addRow("TK650 usb") << u"TK650"_s << u"usb"_s << usb;
        QTest::addRow("TK650 hdmi") << u"TK650"_s << u"hdmi_TK650"_s << hdmiNoPassthrough;
        QTest::addRow("TK650 1") << u"TK650"_s << u"tk650_1"_s << rows({11, 17, 18, 5, 2, 4, 3});
        QTest::addRow("TK650 2") << u"TK650"_s << u"tk650_2"_s << rows({1, 2, 4, 3, 17, 18});
        // Has neither row 17 nor row 1, unlike the other two numbered pages of this model.
        QTest::addRow("TK650 3") << u"TK650"_s << u"tk650_3"_s << rows({18, 5, 2, 4, 3});
        // These models have no output pages, so even the common keys usb and hdmi give an empty
        // list.
        for (const QString &model :
            {u"TG7400"_s, u"TH3404"_s, u"TE3404"_s, u"TC7400"_s, u"TK999"_s}) {
            QTest::addRow("%s usb", qPrintable(model)) << model << u"usb"_s << QStringList();
            QTest::addRow("%s hdmi", qPrintable(model)) << model << u"hdmi"_s << QStringList();
        }
        // Model codes and keys are matched with their case; a different spelling gives an empty
        // page and no error.
        QTest::addRow("model code in lower case") << u"tk720"_s << u"usb"_s << QStringList();
        QTest::addRow("key in upper case") << u"TK720"_s << u"USB"_s << QStringList();
    }

    void outputPagesByModelAndKey()
    {
        QFETCH(QString, model);
        QFETCH(QString, key);
        QFETCH(QStringList, labels);
        QCOMPARE(labelsOf(outputSettingRowsFor(model, key)), labels);
    }

    void outputRowsCarryTheirControls()
    {
        const auto tk650 = outputSettingRowsFor(u"TK650"_s, u"tk650_1"_s);
        // tk650_1 opens with row 11. The whole row is compared, including the switch field that
        // its control links to.
        QCOMPARE(tk650.first(),
            (OutputSettingRow{u"audio_preout_level_set"_s, OutputSettingField::preoutLevelInfo,
                u"output_tk330_pre_level"_s,
                SwitchSelectRow{OutputSettingField::isPreoutLevelOnOff}}));
        const auto tk450 = outputSettingRowsFor(u"TK450"_s, u"tk450_1"_s);
        // tk450_1 opens with row 12, which has the same label as row 11 but no description. Of its
        // control just the kind is checked.
        QCOMPARE(tk450.first().description, QString());
        QVERIFY(std::holds_alternative<SwitchSelectRow>(tk450.first().control));

        const auto tk410 = outputSettingRowsFor(u"TK410"_s, u"tk410_1"_s);
        QCOMPARE(tk410.at(3).control, OutputSettingControl(SliderRow{0, 100, 1}));
        QCOMPARE(tk410.at(6).control, OutputSettingControl(UpDownRow{-12, 12, 1}));
        QCOMPARE(tk410.at(7).control, OutputSettingControl(SliderRow{0, 50, 1}));

        // auto copies the row out of the temporary list; select points into that copy, so optical
        // has to stay alive as long as select is used.
        const auto optical = outputSettingRowsFor(u"TK410"_s, u"tk410_2"_s).first();
        const auto *select = std::get_if<SelectRow>(&optical.control);
        // get_if gives null for another kind of control, and options may be absent. A failed
        // QVERIFY leaves the slot, so the lines below can dereference both.
        QVERIFY(select && select->options);
        // Nine options run from 0, "16 bits", to 8, "24 bits", which fits value n meaning 16 + n
        // bits. The options in between are not compared.
        QCOMPARE(select->options->size(), 9);
        QCOMPARE(select->options->first(), (OutputSettingOption{0, u"16 bits"_s}));
        QCOMPARE(select->options->last(), (OutputSettingOption{8, u"24 bits"_s}));
        QCOMPARE(select->linkedField, OutputSettingField::opticalLsb);

        const auto usb = outputSettingRowsFor(u"TK450"_s, u"usb"_s);
        // The usb page is {1, 2, 3, 17, 18, 19, 20}, so index 0 is "MQA Type", index 1 the
        // resampling row and the last one "USB Reset Boost".
        QCOMPARE(usb.at(0).control,
            OutputSettingControl(
                SelectRow{QList<OutputSettingOption>{{0, u"Authenticator"_s}, {1, u"Decoder"_s}}}));
        // The resampling row takes its choices from the label tables and links the rate.
        QCOMPARE(usb.at(1).control,
            OutputSettingControl(SelectRow{.linkedField = OutputSettingField::samplingRate}));
        QCOMPARE(usb.last(),
            (OutputSettingRow{u"USB Reset Boost"_s, OutputSettingField::isUsbResetBoost,
                u"usb_reset_boost_content"_s, SwitchRow{}}));
        QCOMPARE(outputSettingRowsFor(u"TK720"_s, u"usb"_s).last().label,
            u"USB Reset Boost (external DAC power-cycles)"_s);

        const auto tk331 = outputSettingRowsFor(u"TK331"_s, u"tk331_1"_s);
        // tk331_1 is {1, 8, 2, 4, 3, 17, 18}: index 1 is "I2S OUT (HDMI)", stored in javs, and
        // index 3 is "DSD Upsampling".
        QCOMPARE(tk331.at(1).field, OutputSettingField::javs);
        QCOMPARE(tk331.at(3).control,
            OutputSettingControl(SelectRow{QList<OutputSettingOption>{{0, u"BYPASS"_s},
                {1, u"DSD64"_s}, {2, u"DSD128"_s}, {3, u"DSD256"_s}, {4, u"DSD512"_s}}}));
    }

    void inputPagesByModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QStringList>("labels");

        // The two rows shared by five models; TK721A and TK721 add a third one after them.
        const QStringList earc = {u"earc_power_info"_s, u"Always Connected"_s};
        QTest::addRow("TK720") << u"TK720"_s << earc;
        QTest::addRow("TK650") << u"TK650"_s << earc;
        QTest::addRow("TK331") << u"TK331"_s << earc;
        QTest::addRow("TK721A") << u"TK721A"_s << (earc + QStringList{u"Line In Bypass"_s});
        QTest::addRow("TK721") << u"TK721"_s << (earc + QStringList{u"Line In Bypass"_s});
        QTest::addRow("TK450") << u"TK450"_s << QStringList{u"rate_detect_title"_s};
        QTest::addRow("TK450A") << u"TK450A"_s << QStringList{u"rate_detect_title"_s};
        for (const QString &model : {u"TK410"_s, u"TK330"_s, u"TK330B"_s})
            QTest::addRow("%s", qPrintable(model))
                << model << QStringList{u"Emulate Analog Input Bypass"_s};
        // TK310 has output pages but no input rows, so an empty list here doesn't mean that a
        // model is unknown to the output tables.
        for (const QString &model :
            {u"TK310"_s, u"TG7400"_s, u"TH3404"_s, u"TE3404"_s, u"TC7400"_s, u""_s})
            QTest::addRow("%s", qPrintable(model)) << model << QStringList();
    }

    void inputPagesByModel()
    {
        QFETCH(QString, model);
        QFETCH(QStringList, labels);
        QCOMPARE(labelsOf(inputSettingRowsFor(model)), labels);
    }

    void inputRowsCarryTheirFields()
    {
        // Compares complete rows, in order: label, description key and field. TK721 is used
        // because its page holds both earc rows and the bypass row.
        QCOMPARE(inputSettingRowsFor(u"TK721"_s),
            (QList<InputSettingRow>{{u"earc_power_info"_s, u"earc_power_info_content"_s,
                                        InputSettingField::earcPowerInfo},
                {u"Always Connected"_s, u"earc_connected_content"_s,
                    InputSettingField::earcConnected},
                {u"Line In Bypass"_s, u"tk721a_bypass_content"_s,
                    InputSettingField::lineInBypass}}));
        QCOMPARE(inputSettingRowsFor(u"TK450"_s),
            (QList<InputSettingRow>{{u"rate_detect_title"_s, u"rate_detect_content"_s,
                InputSettingField::rateDetect}}));
        // The label starts with "Emulate", yet the field is analogBypass, not the lineInBypass of
        // the TK721 page.
        QCOMPARE(inputSettingRowsFor(u"TK330B"_s),
            (QList<InputSettingRow>{{u"Emulate Analog Input Bypass"_s,
                u"emulate_analog_input_bypass_content"_s, InputSettingField::analogBypass}}));
    }

    // Three outcomes are possible: 3 for the usb keys, 2 for the hdmi keys and 1 for the rest.
    void keysNameTheOutputAndTheTitle_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("outputMode");
        QTest::addColumn<QString>("title");

        QTest::addRow("usb") << u"usb"_s << 3 << u"usb_dac_set_title"_s;
        QTest::addRow("usb fibre") << u"usb_fiber"_s << 3 << u"usb_dac_set_title"_s;
        QTest::addRow("hdmi") << u"hdmi"_s << 2 << u"hdmi_set_title"_s;
        // A model suffix after hdmi is accepted, so hdmi_TK720 still gives 2.
        QTest::addRow("hdmi of a model") << u"hdmi_TK720"_s << 2 << u"hdmi_set_title"_s;
        QTest::addRow("pre-out") << u"tk720_2"_s << 1 << u"output_set_title"_s;
        QTest::addRow("headphone") << u"tk650_3"_s << 1 << u"output_set_title"_s;
        // With usb a model suffix is not accepted: usb_TK720 falls through to 1, while usb_fiber
        // gives 3.
        QTest::addRow("usb with a suffix") << u"usb_TK720"_s << 1 << u"output_set_title"_s;
        QTest::addRow("HDMI in capitals") << u"HDMI"_s << 1 << u"output_set_title"_s;
        // Keys that match nothing, the empty one included, end at mode 1 and the general output
        // title; there is no error result.
        QTest::addRow("empty") << QString() << 1 << u"output_set_title"_s;
    }

    void keysNameTheOutputAndTheTitle()
    {
        QFETCH(QString, key);
        QFETCH(int, outputMode);
        QFETCH(QString, title);
        // Both functions get the same key, so the mode and the title are held in step with each
        // other.
        QCOMPARE(outputModeForSubType(key), outputMode);
        QCOMPARE(outputSubSettingTitleKey(key), title);
    }
};

} // namespace orvia::test

using orvia::test::InOutSettingTablesTest;
ORVIA_TEST(InOutSettingTablesTest)
#include "in_out_setting_tables_test.moc"
