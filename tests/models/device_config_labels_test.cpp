/*
 * Checks the label lists behind a device's settings: speaker curves, FIR filters, pre-out levels,
 * DSD modes and resample rates. The lookups are driven by tables whose rows hold a key, a model or
 * an index together with what is expected. Where a row holds a whole list it is compared in order,
 * so both the wording and the position of a label count. Unknown input has a defined result too,
 * often a default list.
 */
#include "models/device_config_labels.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Expected for keys and models with no filter list of their own. Position counts: the tk330b list
// below is this one with entry 1 replaced.
const QStringList CommonFilters = {
    u"Brick Wall filter"_s,
    u"Corrected minimum phase Fast Roll-off filter"_s,
    u"Apodizing Fast Roll-off filter"_s,
    u"Minimum phase Slow Roll-off filter"_s,
    u"Minimum phase Fast Roll-off filter"_s,
    u"Linear phase Slow Roll-off filter"_s,
    u"Linear phase Fast Roll-off filter"_s,
};

// The sets differ in the limits written into the labels: SetA names none, SetB rules out DSD over
// PCM, SetC leaves conversion to PCM as the one usable mode.
const QStringList SetA = {u"Native DSD"_s, u"DSD over PCM"_s, u"DSD to PCM"_s};
const QStringList SetB = {
    u"Native DSD(upto DSD512)"_s, u"DSD over PCM(Not Supported)"_s, u"DSD to PCM(upto DSD512)"_s};
const QStringList SetC = {
    u"Native DSD(Not Supported)"_s, u"DSD over PCM(Not Supported)"_s, u"DSD to PCM(upto DSD512)"_s};
const QStringList DefaultDsd = {u"Native DSD"_s, u"DSD over PCM"_s, u"DSD to PCM(upto DSD512)"_s};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class DeviceConfigLabelsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void speakerCurvesConvertBothWays_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");

        QTest::addRow("0") << 0 << u"BookShelf Speaker"_s;
        // Value 1 is the default curve, although speakerVolumeCurveLabels lists it last, so a
        // value is not a position in that list: value 2 is TallBoy, while position 2 is Floor
        // Standing.
        QTest::addRow("1") << 1 << u"Default Volume Curve"_s;
        QTest::addRow("2") << 2 << u"TallBoy Speaker"_s;
        QTest::addRow("3") << 3 << u"Floor Standing Speaker"_s;
    }

    void speakerCurvesConvertBothWays()
    {
        QFETCH(int, value);
        QFETCH(QString, label);
        QCOMPARE(indexToSpeakerValue(value), label);
        QCOMPARE(speakerValueToIndex(label), value);
    }

    void unknownSpeakerCurvesFallBackToTheBookshelf()
    {
        QCOMPARE(indexToSpeakerValue(7), u"BookShelf Speaker"_s);
        QCOMPARE(indexToSpeakerValue(-1), u"BookShelf Speaker"_s);
        // The search is case-sensitive and a miss gives 0, the same number as the bookshelf
        // speaker, so a caller cannot tell the two apart.
        QCOMPARE(speakerValueToIndex(u"tallboy speaker"_s), 0);
        QCOMPARE(speakerValueToIndex(QString()), 0);
        QCOMPARE(speakerVolumeCurveLabels(),
            (QStringList{u"BookShelf Speaker"_s, u"TallBoy Speaker"_s, u"Floor Standing Speaker"_s,
                u"Default Volume Curve"_s}));
    }

    void firFiltersByKeyAndModel_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QStringList>("labels");

        const QStringList tk330 = {u"Sharp Roll-off filter"_s, u"Slow Roll-off filter"_s,
            u"Short Delay Sharp Roll-off filter"_s, u"Short Delay Slow Roll-off filter"_s,
            u"Super Slow Roll-off filter"_s, u"Low Dispersion Short Delay filter"_s};
        // A copy of the shared list; writing to it detaches it, so CommonFilters stays as it was.
        QStringList tk330b = CommonFilters;
        tk330b[1] = u"Hybrid Fast Roll-off filter"_s;
        const QStringList tk650
            = {u"Minimum Phase"_s, u"Linear Phase Apodizing"_s, u"Linear Phase Fast Roll-off"_s,
                u"Linear Phase Slow Roll-off"_s, u"Minimum Phase Fast Roll-off"_s,
                u"Minimum Phase Slow Roll-off"_s, u"Minimum Phase Slow Roll-off Low Dispersion"_s};

        QTest::addRow("tk720 pre-out") << u"tk720_2"_s << u"TK720"_s << CommonFilters;
        QTest::addRow("tk450 analogue") << u"tk450_1"_s << u"TK450"_s << CommonFilters;
        QTest::addRow("tk330 analogue") << u"tk330_2"_s << u"TK330"_s << tk330;
        // One key, three results: tk330_2 gives the tk330 list, the changed common list or the
        // common list, depending on the model.
        QTest::addRow("tk330b analogue") << u"tk330_2"_s << u"TK330B"_s << tk330b;
        QTest::addRow("tk330 key on the tk331") << u"tk330_2"_s << u"TK331"_s << CommonFilters;
        QTest::addRow("tk650 analogue") << u"tk650_1"_s << u"TK650"_s << tk650;
        QTest::addRow("tk650 headphone") << u"tk650_3"_s << u"TK650"_s << tk650;
        QTest::addRow("tk331 analogue") << u"tk331_2"_s << u"TK331"_s << tk650;
        // tk331_2 ignores the model, unlike tk330_2: TK330B does not switch it to the tk330b list.
        QTest::addRow("model ignored elsewhere") << u"tk331_2"_s << u"TK330B"_s << tk650;
        QTest::addRow("unknown key") << u"usb"_s << u"TK720"_s << CommonFilters;
        QTest::addRow("a model-suffixed key is not asked for directly")
            << u"tk330_2_TK330"_s << u"TK330"_s << tk330;
    }

    void firFiltersByKeyAndModel()
    {
        QFETCH(QString, key);
        QFETCH(QString, model);
        QFETCH(QStringList, labels);
        QCOMPARE(firFilterLabels(key, model), labels);
    }

    void preoutLevelsByKeyAndModel_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("count");

        // A row pins the first label, the last label and the count; the levels between them are
        // not compared.
        QTest::addRow("tk720") << u"tk720_2"_s << u"TK720"_s << u"160mV"_s << u"2000mV"_s << 8;
        QTest::addRow("tk721a") << u"tk721a_2"_s << u"TK721A"_s << u"160mV"_s << u"2000mV"_s << 8;
        QTest::addRow("tk450") << u"tk450_1"_s << u"TK450"_s << u"200mV"_s << u"2200mV"_s << 6;
        QTest::addRow("tk410") << u"tk410_1"_s << u"TK410"_s << u"200mV"_s << u"3000mV"_s << 6;
        QTest::addRow("tk330") << u"tk330_2"_s << u"TK330"_s << u"200mV (Unbalanced 100mV)"_s
                               << u"9000mV (Unbalanced 4500mV)"_s << 12;
        QTest::addRow("tk331") << u"tk331_2"_s << u"TK331"_s << u"200mV (Unbalanced 100mV)"_s
                               << u"9000mV (Unbalanced 4500mV)"_s << 12;
        // Same key as the tk330 above, but the model leads to another list: 10 levels up to 6500mV
        // instead of 12 up to 9000mV.
        QTest::addRow("tk330b") << u"tk330_2"_s << u"TK330B"_s << u"200mV (Unbalanced 65mV)"_s
                                << u"6500mV (Unbalanced 2200mV)"_s << 10;
        QTest::addRow("tk650") << u"tk650_1"_s << u"TK650"_s << u"500mV (Unbalanced 250mV)"_s
                               << u"10000mV (Unbalanced 5000mV)"_s << 11;
        QTest::addRow("usb has none") << u"usb"_s << u"TK720"_s << QString() << QString() << 0;
        // A model that does not fit the key gives an empty list here, whereas firFilterLabels
        // falls back to the common filters for tk330_2 with TK331.
        QTest::addRow("tk330 key on another model")
            << u"tk330_2"_s << u"TK650"_s << QString() << QString() << 0;
    }

    void preoutLevelsByKeyAndModel()
    {
        QFETCH(QString, key);
        QFETCH(QString, model);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(int, count);
        const QStringList labels = preoutLevelLabels(key, model);
        QCOMPARE(labels.size(), count);
        // first() and last() must not be called on an empty list.
        if (count > 0) {
            QCOMPARE(labels.first(), first);
            QCOMPARE(labels.last(), last);
        }
    }

    void dsdModesByKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("labels");

        QTest::addRow("usb") << u"usb"_s << DefaultDsd;
        QTest::addRow("usb fibre falls to the default") << u"usb_fiber"_s << DefaultDsd;
        QTest::addRow("unknown") << u"tk999_1"_s << DefaultDsd;
        QTest::addRow("hdmi") << u"hdmi"_s << SetB;
        // With one of these models appended, the HDMI key loses Native DSD as well. The key
        // doubles as the row's name and goes through %s because addRow takes a format string.
        for (const QString &key :
            {u"hdmi_TK720"_s, u"hdmi_TK410"_s, u"hdmi_TK330"_s, u"hdmi_TK650"_s, u"hdmi_TK331"_s})
            QTest::addRow("%s", qPrintable(key)) << key << SetC;
        QTest::addRow("tk410_1") << u"tk410_1"_s
                                 << QStringList{u"Native DSD(upto DSD256)"_s,
                                        u"DSD over PCM(upto DSD128)"_s,
                                        u"DSD to PCM(upto DSD512)"_s};
        for (const QString &key : {u"tk720_1"_s, u"tk721a_1"_s, u"tk450_2"_s, u"tk310_1"_s,
                 u"tk330_1"_s, u"tk650_2"_s, u"tk331_1"_s})
            QTest::addRow("%s", qPrintable(key)) << key << SetA;
        // The number after the underscore does not decide alone: tk450_1 belongs here, tk720_1 and
        // tk330_1 to the loop above.
        for (const QString &key : {u"tk720_2"_s, u"tk720_3"_s, u"tk721a_2"_s, u"tk721a_3"_s,
                 u"tk450_1"_s, u"tk330_2"_s, u"tk650_1"_s, u"tk650_3"_s, u"tk331_2"_s})
            QTest::addRow("%s", qPrintable(key)) << key << SetB;
    }

    void dsdModesByKey()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, labels);
        QCOMPARE(dsdModeLabels(key), labels);
    }

    void resampleRatesUpToTheCap_data()
    {
        QTest::addColumn<int>("maxRateIndex");
        QTest::addColumn<QStringList>("labels");

        const QStringList all = {u"Original"_s, u"44.1kHz"_s, u"48kHz"_s, u"88.2kHz"_s, u"96kHz"_s,
            u"176.4kHz"_s, u"192kHz"_s, u"352.8kHz"_s, u"384kHz"_s};
        QTest::addRow("auto") << 0 << all;
        // From 1 to 4 the cap index n keeps 2n + 1 labels, Original included: index 1 ends at
        // 48kHz with three labels, index 3 at 192kHz with seven.
        QTest::addRow("48 kHz") << 1 << all.mid(0, 3);
        QTest::addRow("96 kHz") << 2 << all.mid(0, 5);
        QTest::addRow("192 kHz") << 3 << all.mid(0, 7);
        QTest::addRow("384 kHz") << 4 << all;
        // Indexes outside 0 to 4 act like Auto and keep the whole list.
        QTest::addRow("past the list") << 5 << all;
        QTest::addRow("negative") << -1 << all;
    }

    void resampleRatesUpToTheCap()
    {
        QFETCH(int, maxRateIndex);
        QFETCH(QStringList, labels);
        QCOMPARE(filteredResampleRateValues(maxRateIndex), labels);
        QCOMPARE(resampleRateLabels().size(), 9);
        // The positions in this list are the cap indexes of the rows: 2 is 96kHz.
        QCOMPARE(maxSamplingRateLabels(),
            (QStringList{u"Auto"_s, u"48kHz"_s, u"96kHz"_s, u"192kHz"_s, u"384kHz"_s}));
    }
};

} // namespace orvia::test

using orvia::test::DeviceConfigLabelsTest;
ORVIA_TEST(DeviceConfigLabelsTest)
#include "device_config_labels_test.moc"
