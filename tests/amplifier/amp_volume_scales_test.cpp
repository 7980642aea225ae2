#include "test_registry.h"
#include "usecases/amp_volume_scales.h"

#include <QTest>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace amp_volume;

namespace {
namespace ORVIA_UNIT {
const std::optional<QString> Tb290 = u"TB290"_s;
const std::optional<QString> Tb190 = u"TB190"_s;
const std::optional<QString> Other = u"TB100"_s;
const std::optional<QString> NoModel = std::nullopt;
} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class AmpVolumeScalesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labels_data()
    {
        QTest::addColumn<std::optional<QString>>("model");
        QTest::addColumn<int>("ui");
        QTest::addColumn<QString>("label");
        QTest::addRow("TB290 bottom") << Tb290 << 0 << u"-60dB"_s;
        QTest::addRow("TB290 middle") << Tb290 << 48 << u"-12dB"_s;
        QTest::addRow("TB290 top") << Tb290 << 60 << u"0dB"_s;
        QTest::addRow("TB290 above the top") << Tb290 << 75 << u"0dB"_s;
        QTest::addRow("TB290 below the bottom") << Tb290 << -5 << u"-60dB"_s;
        QTest::addRow("other model") << Other << 57 << u"57"_s;
        QTest::addRow("other model, not clamped") << Other << 120 << u"120"_s;
        QTest::addRow("lower-case code is another model")
            << std::optional(u"tb290"_s) << 48 << u"48"_s;
        QTest::addRow("no model") << NoModel << 7 << u"7"_s;
    }
    void labels()
    {
        QFETCH(std::optional<QString>, model);
        QFETCH(int, ui);
        QFETCH(QString, label);
        QCOMPARE(formatAmpVolumeLabel(ui, model), label);
    }

    void tb290RawToStep_data()
    {
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("ui");
        QTest::addRow("zero") << 0 << 0;
        QTest::addRow("below the first threshold") << 72 << 0;
        QTest::addRow("first threshold") << 73 << 1;
        QTest::addRow("one below step 59") << 58407 << 58;
        QTest::addRow("step 59") << 58408 << 59;
        QTest::addRow("one below the top") << 65534 << 59;
        QTest::addRow("top") << 65535 << 60;
        QTest::addRow("above the top") << 70000 << 60;
        QTest::addRow("negative") << -4 << 0;
    }
    void tb290RawToStep()
    {
        QFETCH(int, raw);
        QFETCH(int, ui);
        QCOMPARE(tb290RawToUi(raw), ui);
        QCOMPARE(calculateAmpUiVolume(raw, Tb290, 0, std::nullopt, std::nullopt), ui);
    }

    void tb290StepToRaw_data()
    {
        QTest::addColumn<int>("ui");
        QTest::addColumn<int>("raw");
        QTest::addRow("bottom") << 0 << 60;
        QTest::addRow("step 1") << 1 << 81;
        QTest::addRow("step 58") << 58 << 58407;
        QTest::addRow("step 59") << 59 << 59500;
        // 0 dB: the full raw value, the only one that reads back as the top step.
        QTest::addRow("top, 0 dB") << 60 << 65535;
        QTest::addRow("above the top") << 90 << 65535;
        QTest::addRow("below the bottom") << -3 << 60;
    }
    void tb290StepToRaw()
    {
        QFETCH(int, ui);
        QFETCH(int, raw);
        QCOMPARE(tb290UiToRaw(ui), raw);
        QCOMPARE(uiToAmpRawVolume(ui, Tb290, 12, 1000, 10), raw);
    }

    // Every step the slider can show is sent as a raw value that reads back as that step, and
    // every threshold is the raw value of its dB step.
    void tb290EveryStepReadsBack()
    {
        for (int ui = 0; ui <= 60; ++ui) {
            QCOMPARE(tb290RawToUi(tb290UiToRaw(ui)), ui);
            if (ui > 0) {
                const int threshold = int(std::floor(65535 * std::pow(10.0, (ui - 60) / 20.0)));
                QCOMPARE(tb290RawToUi(threshold), ui);
                QCOMPARE(tb290RawToUi(threshold - 1), ui - 1);
            }
        }
    }

    void tb190Scale_data()
    {
        QTest::addColumn<std::optional<QString>>("model");
        QTest::addColumn<int>("maxOutputIndex");
        QTest::addColumn<std::optional<int>>("volMax");
        QTest::addColumn<std::optional<int>>("volMin");
        QTest::addColumn<int>("ui");
        QTest::addColumn<int>("raw");
        const std::optional<int> none;
        QTest::addRow("full range, bottom") << Tb190 << 32 << none << none << 0 << 200;
        QTest::addRow("full range, step 1") << Tb190 << 32 << none << none << 1 << 748;
        QTest::addRow("full range, top") << Tb190 << 32 << none << none << 99 << 54451;
        QTest::addRow("index 0 is the full range") << Tb190 << 0 << none << none << 99 << 54451;
        QTest::addRow("index 10") << Tb190 << 10 << none << none << 99 << 20088;
        QTest::addRow("above 32 counts as 32") << Tb190 << 40 << none << none << 99 << 54451;
        QTest::addRow("reported range")
            << Tb190 << 32 << std::optional(60000) << std::optional(0) << 99 << 59399;
        QTest::addRow("other model, default range") << Other << 10 << none << none << 99 << 54451;
        QTest::addRow("other model, reported range")
            << NoModel << 10 << std::optional(10100) << std::optional(100) << 50 << 5100;
        QTest::addRow("step above 99 clamps") << Tb190 << 32 << none << none << 150 << 54451;
    }
    void tb190Scale()
    {
        QFETCH(std::optional<QString>, model);
        QFETCH(int, maxOutputIndex);
        QFETCH(std::optional<int>, volMax);
        QFETCH(std::optional<int>, volMin);
        QFETCH(int, ui);
        QFETCH(int, raw);
        QCOMPARE(uiToAmpRawVolume(ui, model, maxOutputIndex, volMax, volMin), raw);
        QCOMPARE(calculateAmpUiVolume(raw, model, maxOutputIndex, volMax, volMin),
            clampAmpUi(model, ui));
    }

    void tb190RawToStep_data()
    {
        QTest::addColumn<int>("maxOutputIndex");
        QTest::addColumn<int>("raw");
        QTest::addColumn<int>("ui");
        QTest::addRow("at the minimum") << 32 << 200 << 0;
        QTest::addRow("below the minimum") << 32 << 10 << 0;
        QTest::addRow("at the maximum") << 32 << 55000 << 99;
        QTest::addRow("above the maximum") << 32 << 60000 << 99;
        QTest::addRow("one below the maximum") << 32 << 54999 << 99;
        QTest::addRow("index 10 maximum") << 10 << 20290 << 99;
        QTest::addRow("half way rounds") << 32 << 200 + 274 << 1;
    }
    void tb190RawToStep()
    {
        QFETCH(int, maxOutputIndex);
        QFETCH(int, raw);
        QFETCH(int, ui);
        QCOMPARE(calculateAmpUiVolume(raw, Tb190, maxOutputIndex, std::nullopt, std::nullopt), ui);
    }

    void tb190Range_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<std::optional<int>>("volMax");
        QTest::addColumn<std::optional<int>>("volMin");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("min");
        QTest::addRow("table top capped by the default")
            << 32 << std::optional<int>() << std::optional<int>() << 55000 << 200;
        QTest::addRow("table top capped by the reported maximum")
            << 32 << std::optional(60000) << std::optional<int>() << 60000 << 200;
        QTest::addRow("table entry below the cap")
            << 5 << std::optional(60000) << std::optional(300) << 13750 << 300;
        QTest::addRow("table entry capped")
            << 5 << std::optional(10000) << std::optional<int>() << 10000 << 200;
        QTest::addRow("first entry")
            << 1 << std::optional<int>() << std::optional<int>() << 8250 << 200;
        QTest::addRow("negative is the full range")
            << -2 << std::optional(70000) << std::optional<int>() << 65535 << 200;
    }
    void tb190Range()
    {
        QFETCH(int, index);
        QFETCH(std::optional<int>, volMax);
        QFETCH(std::optional<int>, volMin);
        QFETCH(int, max);
        QFETCH(int, min);
        QCOMPARE(resolveTb190Range(index, volMax, volMin), (RawRange{.max = max, .min = min}));
    }

    void maxOutputStorage_data()
    {
        QTest::addColumn<std::optional<QString>>("model");
        QTest::addColumn<int>("ui");
        QTest::addColumn<int>("stored");
        QTest::addRow("TB290 is stored 40 up") << Tb290 << 12 << 52;
        QTest::addRow("TB190 as it is") << Tb190 << 12 << 12;
        QTest::addRow("other model as it is") << Other << 7 << 7;
    }
    void maxOutputStorage()
    {
        QFETCH(std::optional<QString>, model);
        QFETCH(int, ui);
        QFETCH(int, stored);
        QCOMPARE(ampMaxOutputUiToStored(model, ui), stored);
        QCOMPARE(ampMaxOutputStoredToUi(model, stored), ui);
        QCOMPARE(ampMaxOutputStoredToUi(Tb290, 0), 0);
    }

    void overlay_data()
    {
        QTest::addColumn<std::optional<QString>>("model");
        QTest::addColumn<int>("ui");
        QTest::addColumn<double>("percent");
        QTest::addRow("TB290 half") << Tb290 << 30 << 50.0;
        QTest::addRow("TB290 clamped") << Tb290 << 80 << 100.0;
        QTest::addRow("TB190 top") << Tb190 << 99 << 100.0;
        QTest::addRow("other model unchanged") << Other << 50 << 50.0;
    }
    void overlay()
    {
        QFETCH(std::optional<QString>, model);
        QFETCH(int, ui);
        QFETCH(double, percent);
        QCOMPARE(uiToNativeOverlayVolume(ui, model), percent);
    }

    void overlayToTb290Step_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<int>("ui");
        QTest::addRow("99 percent") << 99.0 << 59;
        QTest::addRow("100 percent") << 100.0 << 60;
        QTest::addRow("negative") << -3.0 << 0;
        QTest::addRow("half step rounds up") << 2.5 << 2;
        QTest::addRow("over 100 percent") << 140.0 << 60;
    }
    void overlayToTb290Step()
    {
        QFETCH(double, percent);
        QFETCH(int, ui);
        QCOMPARE(nativeOverlayVolumeToUi(percent), ui);
    }

    void uiRanges()
    {
        QCOMPARE(ampUiMax(Tb290), 60);
        QCOMPARE(ampUiMax(Tb190), 99);
        QCOMPARE(ampUiMax(NoModel), 99);
        QCOMPARE(clampAmpUi(Tb290, 61), 60);
        QCOMPARE(clampAmpUi(Other, 100), 99);
        QCOMPARE(clampAmpUi(Other, -1), 0);
        QCOMPARE(resolveTb190MaxOutputIndex(0), 32);
        QCOMPARE(resolveTb190MaxOutputIndex(33), 32);
        QCOMPARE(resolveTb190MaxOutputIndex(5), 5);
    }
};

} // namespace orvia::test

using orvia::test::AmpVolumeScalesTest;
ORVIA_TEST(AmpVolumeScalesTest)
#include "amp_volume_scales_test.moc"
