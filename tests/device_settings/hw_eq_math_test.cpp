/*
 * Checks the arithmetic behind the equalizer curve: the response of a list of bands as points, the
 * mappings between pixels, frequency and gain, and the band colours. Responses are mostly checked
 * in dB by reading a finely sampled curve back through the inverse of the vertical mapping. Other
 * tests compare whole curves, where two inputs must draw the same line. No QObject under test or
 * event loop is involved, since everything called is a function of its arguments.
 */
#include "orvia_one/features/device_settings/bloc/hw_eq_math.h"
#include "test_registry.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// All bands get id 1, even when two are summed, as these tests tell bands apart by shape and
// values only.
HwEqBand band(HwEqFilterType type, double freq, double gain, double q = 1, bool enabled = true)
{
    return HwEqBand{.id = 1, .enabled = enabled, .type = type, .freq = freq, .gain = gain, .q = q};
}

// The response in dB read back from the curve, at its point nearest to `freq` (3001 points:
// one every thousandth of a decade).
double dbAt(const QList<HwEqBand> &bands, double freq)
{
    // With 3001 points the spacing is exactly 1 px. 1 kHz lies at x = 1698.97, so the point read
    // is at 1699, only 0.03 px away.
    const double width = 3000;
    const double height = 400;
    const QList<QPointF> points = buildResponsePoints(bands, 3001, width, height);
    const double x = freqToX(freq, width);
    // This needs a list that is not empty, which the fixed count and positive size ensure.
    const QPointF *nearest = &points.first();
    for (const QPointF &point : points) {
        if (std::abs(point.x() - x) < std::abs(nearest->x() - x))
            nearest = &point;
    }
    // Undoes the drawing scale of 10 px per dB: y = 0 is +20 dB, 200 is 0 dB and 400 is -20 dB. A
    // response beyond ±20 dB therefore reads as the limit.
    return 20 - nearest->y() / height * 40;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

using Bands = QList<HwEqBand>;

// As a Q_OBJECT class in a .cpp file it depends on the .moc include below, and each `_data` slot
// feeds the test whose name it extends.
class HwEqMathTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Nothing that shapes the curve gives a flat line at 0 dB across the whole width.
    void flatLines_data()
    {
        QTest::addColumn<Bands>("bands");
        QTest::addRow("no bands") << Bands{};
        QTest::addRow("all disabled") << Bands{band(HwEqFilterType::notch, 1000, 0, 1, false),
            band(HwEqFilterType::peakingEQ, 100, 12, 1, false)};
        QTest::addRow("peaking at 0 dB") << Bands{band(HwEqFilterType::peakingEQ, 1000, 0)};
        QTest::addRow("low shelf at 0 dB") << Bands{band(HwEqFilterType::lowShelf, 100, 0)};
        // A gain this small must count as zero. At 5 px per dB it would shift the line by about
        // 0.0000025 px, which is still more than QCOMPARE tolerates at 100.0, so the row fails if
        // the shelf is calculated.
        QTest::addRow("high shelf below the flat gain")
            << Bands{band(HwEqFilterType::highShelf, 8000, 5e-7)};
        QTest::addRow("all-pass is peaking, flat at 0 dB")
            << Bands{band(HwEqFilterType::allPass, 1000, 0)};
    }

    void flatLines()
    {
        QFETCH(Bands, bands);
        const QList<QPointF> points = buildResponsePoints(bands, 120, 600, 200);
        QCOMPARE(points.size(), 120);
        QCOMPARE(points.first().x(), 0.0);
        QVERIFY(qFuzzyCompare(points.last().x(), 600.0));
        // Half of the height of 200 is 0 dB.
        for (const QPointF &point : points)
            QCOMPARE(point.y(), 100.0);
    }

    // A side that is not positive gives no points, while a count below 2 is raised to 2 so that
    // the line still spans the width.
    void sizesAndCounts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("points");
        QTest::addRow("no width") << 120 << 0.0 << 100.0 << 0;
        QTest::addRow("negative height") << 120 << 100.0 << -1.0 << 0;
        QTest::addRow("count 0") << 0 << 100.0 << 100.0 << 2;
        QTest::addRow("count 1") << 1 << 100.0 << 100.0 << 2;
    }

    void sizesAndCounts()
    {
        QFETCH(int, count);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, points);
        const QList<QPointF> curve = buildResponsePoints({}, count, width, height);
        QCOMPARE(curve.size(), points);
        if (points == 2) {
            QCOMPARE(curve.at(0).x(), 0.0);
            QVERIFY(qFuzzyCompare(curve.at(1).x(), width));
        }
    }

    void peakingSixDbAtOneKilohertz()
    {
        const Bands bands{band(HwEqFilterType::peakingEQ, 1000, 6, 1)};
        // The tolerance allows for the nearest point not lying exactly on 1 kHz.
        QVERIFY(std::abs(dbAt(bands, 1000) - 6.0) < 0.05);
        // Far from the centre it is nearly flat.
        QVERIFY(std::abs(dbAt(bands, 20)) < 0.2);
    }

    // Shapes whose gain is ignored still shape the curve at 0 dB; gain-bearing ones do not.
    void zeroGainPerShape_data()
    {
        // The probe is the frequency at which the shape shows best: the notch at its centre, the
        // low pass a decade above its cut-off, the high pass and band pass a decade below.
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("freq");
        QTest::addColumn<double>("probe");
        QTest::addColumn<bool>("shaped");
        const auto row
            = [](const char *name, HwEqFilterType type, double freq, double probe, bool shaped) {
                  // addRow takes a printf format, so the name is passed as an argument to "%s" and
                  // not as the format itself.
                  QTest::addRow("%s", name) << int(type) << freq << probe << shaped;
              };
        row("notch", HwEqFilterType::notch, 1000, 1000, true);
        row("low pass", HwEqFilterType::lowPass, 1000, 10000, true);
        row("high pass", HwEqFilterType::highPass, 1000, 100, true);
        row("band pass", HwEqFilterType::bandPass, 1000, 100, true);
        row("peaking", HwEqFilterType::peakingEQ, 1000, 1000, false);
        row("low shelf", HwEqFilterType::lowShelf, 1000, 50, false);
        row("high shelf", HwEqFilterType::highShelf, 1000, 15000, false);
        row("all pass", HwEqFilterType::allPass, 1000, 1000, false);
    }

    void zeroGainPerShape()
    {
        QFETCH(int, type);
        QFETCH(double, freq);
        QFETCH(double, probe);
        QFETCH(bool, shaped);
        const double db = dbAt({band(HwEqFilterType(type), freq, 0)}, probe);
        // 3 dB separates the two groups clearly: shapes with an ignored gain cut far more at their
        // probe, and the others stay at 0 dB.
        QCOMPARE(std::abs(db) > 3, shaped);
    }

    // Only the type changes in toPlotBand; frequency, gain and Q are carried over. A type that
    // needs no replacement comes back equal to what went in.
    void allPassIsDrawnAsPeaking()
    {
        const HwEqBand allPass = band(HwEqFilterType::allPass, 500, 8, 2);
        const HwEqBand plotted = toPlotBand(allPass);
        QCOMPARE(plotted.type, HwEqFilterType::peakingEQ);
        QCOMPARE(plotted.freq, 500.0);
        QCOMPARE(plotted.gain, 8.0);
        QCOMPARE(plotted.q, 2.0);
        QCOMPARE(buildResponsePoints({allPass}, 120, 300, 100),
            buildResponsePoints({plotted}, 120, 300, 100));
        const HwEqBand notch = band(HwEqFilterType::notch, 500, 8);
        QCOMPARE(toPlotBand(notch), notch);
    }

    // The clamp applies to the sum: two +15 dB peaks give +30 dB, drawn at the top.
    void summedClamp()
    {
        const HwEqBand peak = band(HwEqFilterType::peakingEQ, 1000, 15, 1);
        // A single peak stays below the limit, which shows that the 20 dB read next comes from the
        // sum. Without the clamp that sum would be drawn at y = -100 and read as 30 dB.
        QVERIFY(std::abs(dbAt({peak}, 1000) - 15) < 0.05);
        QCOMPARE(dbAt({peak, peak}, 1000), 20.0);
        QCOMPARE(dbAt({band(HwEqFilterType::peakingEQ, 1000, -15, 1),
                          band(HwEqFilterType::peakingEQ, 1000, -15, 1)},
                     1000),
            -20.0);
    }

    // Q at or below 0.01 (or not a number) is designed as 0.01; frequencies outside 1 Hz to
    // 47,040 Hz at the nearer limit.
    void designLimits_data()
    {
        // Each row holds a pair of settings and the pair it must be drawn like.
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("freq");
        QTest::addColumn<double>("sameQ");
        QTest::addColumn<double>("sameFreq");
        QTest::addRow("Q 0") << 0.0 << 1000.0 << 0.01 << 1000.0;
        QTest::addRow("negative Q") << -3.0 << 1000.0 << 0.01 << 1000.0;
        // NaN compares false with everything, so a test such as q <= 0.01 does not catch it by
        // itself.
        QTest::addRow("Q not a number")
            << std::numeric_limits<double>::quiet_NaN() << 1000.0 << 0.01 << 1000.0;
        QTest::addRow("above 47,040 Hz") << 1.0 << 60000.0 << 1.0 << 47040.0;
        QTest::addRow("below 1 Hz") << 1.0 << 0.2 << 1.0 << 1.0;
    }

    void designLimits()
    {
        QFETCH(double, q);
        QFETCH(double, freq);
        QFETCH(double, sameQ);
        QFETCH(double, sameFreq);
        // The 6 dB matter: at 0 dB a low shelf is flat, and any two curves would then match.
        const auto curve = [](double bandQ, double bandFreq) {
            return buildResponsePoints(
                {band(HwEqFilterType::lowShelf, bandFreq, 6, bandQ)}, 60, 300, 100);
        };
        const QList<QPointF> given = curve(q, freq);
        for (const QPointF &point : given)
            QVERIFY(std::isfinite(point.y()));
        QCOMPARE(given, curve(sameQ, sameFreq));
    }

    // Each decade takes a third of the width: log10(200 / 20) = 1, so 200 Hz is at 100 of 300 px.
    // Frequencies outside 20 Hz to 20 kHz stop at the edges.
    void freqToXDecades_data()
    {
        QTest::addColumn<double>("freq");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("x");
        QTest::addRow("below the range") << 10.0 << 300.0 << 0.0;
        QTest::addRow("20 Hz") << 20.0 << 300.0 << 0.0;
        QTest::addRow("200 Hz") << 200.0 << 300.0 << 100.0;
        QTest::addRow("2 kHz") << 2000.0 << 300.0 << 200.0;
        QTest::addRow("20 kHz") << 20000.0 << 300.0 << 300.0;
        QTest::addRow("above the range") << 50000.0 << 300.0 << 300.0;
    }

    void freqToXDecades()
    {
        QFETCH(double, freq);
        QFETCH(double, width);
        QFETCH(double, x);
        QVERIFY2(std::abs(freqToX(freq, width) - x) < 1e-9,
            qPrintable(QString::number(freqToX(freq, width))));
        // The way back is checked only inside the plot, because at an edge several frequencies
        // share one x: 10 Hz and 20 Hz both map to 0.
        if (x > 0 && x < width)
            QVERIFY(std::abs(xToFreq(x, width) - freq) < 1e-6);
    }

    // The functions are called while the rows are built, so the test itself only compares two
    // numbers.
    void graphMappings_data()
    {
        QTest::addColumn<double>("actual");
        QTest::addColumn<double>("expected");
        // A plot without height or width cannot be divided by, so fixed values come back: 0 dB
        // here and 20 Hz for xToFreq.
        QTest::addRow("yToGain of no height") << yToGain(50, 0) << 0.0;
        QTest::addRow("yToGain above the top") << yToGain(-3, 100) << 20.0;
        QTest::addRow("yToGain below the bottom") << yToGain(150, 100) << -20.0;
        QTest::addRow("yToGain middle") << yToGain(50, 100) << 0.0;
        // 20 - 33 / 100 * 40 = 6.8, passed on without rounding to a coarser step.
        QTest::addRow("yToGain unrounded") << yToGain(33, 100) << 6.8;
        QTest::addRow("xToFreq of no width") << xToFreq(10, 0) << 20.0;
        QTest::addRow("xToFreq right edge") << xToFreq(300, 300) << 20000.0;
        QTest::addRow("xToFreq past the edge") << xToFreq(400, 300) << 20000.0;
        QTest::addRow("gainToY above range") << gainToY(25, 80) << 0.0;
        QTest::addRow("gainToY below range") << gainToY(-25, 80) << 80.0;
        QTest::addRow("gainToY 0 dB") << gainToY(0, 80) << 40.0;
    }

    void graphMappings()
    {
        QFETCH(double, actual);
        QFETCH(double, expected);
        // The tolerance is absolute because several expected values are 0.
        QVERIFY2(std::abs(actual - expected) < 1e-9, qPrintable(QString::number(actual)));
    }

    // Ten colours repeat over the ids in both directions, so -3 gets the colour of band 7. In C++
    // the remainder of a negative number is negative: (-3 - 1) % 10 is -4, which has to be shifted
    // to 6 before it can serve as an index.
    void bandColours_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("colour");
        QTest::addRow("band 1") << 1 << u"#3c93b5"_s;
        QTest::addRow("band 10") << 10 << u"#682e2e"_s;
        QTest::addRow("band 11 wraps") << 11 << u"#3c93b5"_s;
        QTest::addRow("id 0 wraps backwards") << 0 << u"#682e2e"_s;
        QTest::addRow("negative id") << -3 << u"#8f23bd"_s;
    }

    void bandColours()
    {
        QFETCH(int, id);
        QFETCH(QString, colour);
        // QColor::name() gives lower-case #rrggbb, so the expected strings must be written that
        // way.
        QCOMPARE(hwEqBandColor(id).name(), colour);
    }
};

} // namespace orvia::test

using orvia::test::HwEqMathTest;
// The class is brought out of its namespace just above so that it can be named here without a
// qualifier.
ORVIA_TEST(HwEqMathTest)
#include "hw_eq_math_test.moc"
