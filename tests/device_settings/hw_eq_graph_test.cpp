/*
 * Checks the equalizer graph and its controls: picking a band under the pointer, dragging it,
 * painting the curves, and reading, snapping and labelling values. The free functions are tested
 * with plain values, mostly as table rows, while HwEqGraphPlot is driven as an object through
 * setSize, setBands, pressAt, release and paint. Tests of both kinds share one plot size and one
 * helper that places a band at a pixel position, so expected results can be worked out by hand.
 * Each test builds its own bands and plot, and none relies on another having run.
 */
#include "orvia_one/features/device_settings/bloc/hw_eq_bands.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_chain_controls.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_controls.h"
#include "orvia_one/features/device_settings/bloc/hw_eq_graph.h"
#include "test_registry.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace hw_eq_graph;
using namespace hw_eq_controls;

namespace {
namespace ORVIA_UNIT {

// The width covers three decades, 20 Hz to 20 kHz, so one decade is 600 / 3 = 200 px. The height
// covers 40 dB, so 1 dB is 300 / 40 = 7.5 px and 0 dB lies at y = 150. The pixel figures in the
// tests depend on this size.
constexpr QSizeF Plot{600, 300};

// A switched-on band `id` whose handle sits at `centre` of Plot.
HwEqBand bandAt(int id, QPointF centre, HwEqFilterType type = HwEqFilterType::peakingEQ)
{
    // Frequency and gain come from the inverse mappings, so a handle placed from this band lands
    // back on `centre`. That holds only for a centre inside Plot, because both mappings stop at
    // its edges.
    return {.id = id,
        .enabled = true,
        .type = type,
        .freq = xToFreq(centre.x(), Plot.width()),
        .gain = yToGain(centre.y(), Plot.height()),
        .q = 1};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class HwEqGraphTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows pin down one rule: a band can be picked within 36 px, the selected one counts as 6
    // px nearer and so reaches 42 px, and the smallest resulting distance wins. A selectedId of 9
    // matches no band in the row, which leaves that bonus out.
    void picksTheBandNearThePointer_data()
    {
        QTest::addColumn<QList<HwEqBand>>("bands");
        QTest::addColumn<int>("selectedId");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("picked"); // 0: none

        const QPointF a(200, 150);
        const QPointF b(210, 150);
        QTest::newRow("on its centre") << QList{bandAt(1, a)} << 9 << a << 1;
        QTest::newRow("just inside 36 px") << QList{bandAt(1, a)} << 9 << a + QPointF(35.9, 0) << 1;
        QTest::newRow("37 px away, not selected")
            << QList{bandAt(1, a)} << 9 << a + QPointF(37, 0) << 0;
        // 37 - 6 = 31 is within 36, so the same distance that misses an unselected band picks a
        // selected one.
        QTest::newRow("37 px away, selected")
            << QList{bandAt(1, a)} << 1 << a + QPointF(37, 0) << 1;
        QTest::newRow("42 px away, selected")
            << QList{bandAt(1, a)} << 1 << a + QPointF(41.9, 0) << 1;
        // 0 against 10 - 6 = 4: the first, though the second is selected.
        QTest::newRow("two 10 px apart, on the first")
            << QList{bandAt(1, a), bandAt(2, b)} << 2 << a << 1;
        // Both are 5 px away. The second is selected and counts as 5 - 6 = -1, which beats 5, so
        // selection decides between equals.
        QTest::newRow("two 10 px apart, midway")
            << QList{bandAt(1, a), bandAt(2, b)} << 2 << QPointF(205, 150) << 2;
        // On equal distance the later band in the list replaces the earlier one, so the order of
        // the list matters.
        QTest::newRow("the same place: the later wins")
            << QList{bandAt(1, a), bandAt(2, a)} << 9 << a << 2;
        QTest::newRow("the same place: the earlier when selected")
            << QList{bandAt(1, a), bandAt(2, a)} << 1 << a << 1;
        // 40 - 6 = 34 is not below 30.
        QTest::newRow("the selected one 40 px away, another 30")
            << QList{bandAt(1, a + QPointF(40, 0)), bandAt(2, a + QPointF(-30, 0))} << 1 << a << 2;
        // This band is selected and directly under the pointer, so being disabled is the only
        // thing that can keep it from being picked.
        HwEqBand off = bandAt(1, a);
        off.enabled = false;
        QTest::newRow("a disabled band never") << QList{off} << 1 << a << 0;
        // A gain beyond ±20 dB is held at the edge for placing the handle. Unclamped, +24 dB would
        // lie 30 px above the plot at y = -30, and the distance would no longer be 0.
        HwEqBand loud = bandAt(1, a);
        loud.gain = 24;
        QTest::newRow("+24 dB sits on the top edge") << QList{loud} << 9 << QPointF(200, 0) << 1;
        HwEqBand quiet = bandAt(1, a);
        quiet.gain = -30;
        QTest::newRow("-30 dB sits on the bottom edge")
            << QList{quiet} << 9 << QPointF(200, 300) << 1;
    }
    void picksTheBandNearThePointer()
    {
        QFETCH(QList<HwEqBand>, bands);
        QFETCH(int, selectedId);
        QFETCH(QPointF, point);
        QFETCH(int, picked);
        // The pick is an optional id. Band ids in the rows start at 1, so 0 can stand for no pick.
        QCOMPARE(findBandNear(bands, selectedId, Plot, point).value_or(0), picked);
    }

    // The band sits at the pointer and is selected, so it would be picked on a plot with a size.
    // Either side being 0 is enough to refuse.
    void nothingIsPickedOnAPlotWithoutSize()
    {
        const QList<HwEqBand> bands{bandAt(1, {0, 0})};
        QVERIFY(!findBandNear(bands, 1, {0, 300}, {0, 0}));
        QVERIFY(!findBandNear(bands, 1, {600, 0}, {0, 0}));
    }

    // The gain column is a QVariant because an invalid one means that the drag must report no gain
    // at all, which differs from reporting 0 dB.
    void aDragMovesTheBandAlongTheAxes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<double>("freq");
        QTest::addColumn<QVariant>("gain");

        const auto peaking = int(HwEqFilterType::peakingEQ);
        // The start: 1 kHz at 0 dB, in the middle of the plot vertically.
        QTest::newRow("one decade right")
            << peaking << QPointF(freqToX(1000, 600) + 200, 150) << 10000.0 << QVariant(0.0);
        // Targets far outside the plot stop at the ends of the axes: 20 Hz and 20 kHz across, -20
        // dB and +20 dB vertically.
        QTest::newRow("past the right edge")
            << peaking << QPointF(5000, 150) << 20000.0 << QVariant(0.0);
        QTest::newRow("past the left edge")
            << peaking << QPointF(-5000, 150) << 20.0 << QVariant(0.0);
        QTest::newRow("above the top")
            << peaking << QPointF(freqToX(1000, 600), -400) << 1000.0 << QVariant(20.0);
        QTest::newRow("below the bottom")
            << peaking << QPointF(freqToX(1000, 600), 900) << 1000.0 << QVariant(-20.0);
        // The pointer also goes to the top edge, which would be +20 dB for a peaking band. The
        // result must leave the gain out.
        QTest::newRow("a high pass moves only its frequency")
            << int(HwEqFilterType::highPass) << QPointF(freqToX(1000, 600) + 200, 0) << 10000.0
            << QVariant();
        // y = 75 is a quarter of the way down: 20 - 75 / 300 * 40 = 10 dB.
        QTest::newRow("a low shelf follows up")
            << int(HwEqFilterType::lowShelf) << QPointF(freqToX(1000, 600), 75) << 1000.0
            << QVariant(10.0);
    }
    void aDragMovesTheBandAlongTheAxes()
    {
        QFETCH(int, type);
        QFETCH(QPointF, to);
        QFETCH(double, freq);
        QFETCH(QVariant, gain);
        // The starting point matches the starting frequency and gain, so the target position alone
        // gives the expected values. gainFollows is taken from the band type and decides whether
        // the result carries a gain.
        const DragStart start{.bandId = 3,
            .point = {freqToX(1000, 600), 150},
            .freq = 1000,
            .gain = 0,
            .gainFollows = isGainBearing(HwEqFilterType(type))};
        const std::optional<DragResult> result = dragTo(start, to, Plot);
        QVERIFY(result);
        // The tolerance grows with the frequency, from 0.00002 Hz at 20 Hz to 0.02 Hz at 20 kHz.
        // The gain below needs an absolute tolerance, because a relative one shrinks to nothing at
        // 0 dB.
        QVERIFY2(
            std::abs(result->freq - freq) < 1e-6 * freq, qPrintable(QString::number(result->freq)));
        // Presence is compared before the value is read, since dereferencing an empty optional is
        // undefined.
        QCOMPARE(result->gain.has_value(), gain.isValid());
        if (gain.isValid())
            QVERIFY(std::abs(*result->gain - gain.toDouble()) < 1e-9);
    }

    void aPlotWithoutWidthIgnoresDrags()
    {
        QVERIFY(!dragTo(DragStart{}, {10, 10}, {0, 300}));
        // setSize is left out on purpose. The plot accepts bands without a size, but has no
        // handles and does not take a press at the band's place.
        HwEqGraphPlot plot;
        plot.setBands({bandAt(1, {300, 150})}, 1);
        QVERIFY(plot.picture().handles.isEmpty());
        QVERIFY(!plot.pressAt({300, 150}));
    }

    void thePictureHasAHandleAndACurvePerEnabledBand()
    {
        QList<HwEqBand> bands = bandsFromFixedPreset(0);
        // Of ten bands, band 4 is switched off, which leaves nine curves and nine handles. The
        // selected band 5 stays enabled, so exactly one handle is marked.
        bands[3].enabled = false;
        const GraphPicture picture = buildGraphPicture(bands, 5, Plot);
        // The grid lines divide the height into four, one every 10 dB: +20, +10, 0, -10 and -20.
        QCOMPARE(picture.gridYs, (QList<qreal>{0, 75, 150, 225, 300}));
        QCOMPARE(picture.bandCurves.size(), 9);
        QCOMPARE(picture.handles.size(), 9);
        QCOMPARE(std::count_if(picture.handles.cbegin(), picture.handles.cend(),
                     [](const GraphPicture::Handle &h) { return h.selected; }),
            1);
        // A path made of one move followed by straight lines has one element per point. Drawing it
        // with Bézier segments would add three elements for each and break this count.
        QVERIFY(picture.sum.elementCount() == SumCurvePoints);
        // No bands: the grid and a flat summed line along 0 dB.
        const GraphPicture empty = buildGraphPicture({}, 1, Plot);
        QCOMPARE(empty.bandCurves.size(), 0);
        QCOMPARE(empty.sum.boundingRect().top(), 150.0);
        QCOMPARE(empty.sum.boundingRect().height(), 0.0);
    }

    void thePlotRepaintsOnlyWhenTheBandsChange()
    {
        HwEqGraphPlot plot;
        plot.setSize(Plot);
        const QList<HwEqBand> bands = bandsFromFixedPreset(2);
        plot.setBands(bands, 1);
        // The path is kept by value, so it still holds the old curve after the next setBands.
        const auto before = plot.picture().sum;
        plot.setBands(bands, 1);
        QCOMPARE(plot.picture().sum, before);
        // Writing to the copy detaches it from `bands`, so the first list keeps its gains and the
        // two calls really pass different data.
        QList<HwEqBand> changed = bands;
        changed[0].gain = 9;
        plot.setBands(changed, 1);
        QVERIFY(plot.picture().sum != before);
    }

    // The plot keeps the curves of the bands that are not being changed in a layer.
    // layerPaintCount counts how often that layer is drawn, and paintCount counts the calls of
    // paint.
    void aDragRedrawsOnlyTheDraggedBandsCurve()
    {
        HwEqGraphPlot plot;
        plot.setSize(Plot);
        QImage image(Plot.toSize(), QImage::Format_ARGB32_Premultiplied);
        const auto paint = [&] {
            // The painter lives only for one call. Two painters cannot be active on one QImage, so
            // it must be destroyed before the next paint begins.
            QPainter painter(&image);
            plot.paint(&painter);
        };
        QList<HwEqBand> bands = bandsFromFixedPreset(0);
        plot.setBands(bands, 1);
        paint();
        QCOMPARE(plot.layerPaintCount(), 1);
        // Band 6 dragged: the still bands are drawn once for the whole drag.
        for (int step = 1; step <= 3; ++step) {
            bands[5].gain = step;
            plot.setBands(bands, 6);
            paint();
        }
        // The first step redraws the layer without band 6, and steps two and three reuse it: one
        // more drawing for three paints.
        QCOMPARE(plot.layerPaintCount(), 2);
        // Only the selection changes: the handles are drawn over the layer.
        plot.setBands(bands, 2);
        paint();
        QCOMPARE(plot.layerPaintCount(), 2);
        // Another band, or several at once: the layer is drawn anew.
        bands[1].freq = 80;
        plot.setBands(bands, 2);
        paint();
        QCOMPARE(plot.layerPaintCount(), 3);
        bands = bandsFromFixedPreset(4);
        plot.setBands(bands, 2);
        paint();
        QCOMPARE(plot.layerPaintCount(), 4);
        // One paint at the start, three for the drag, then one each for the selection, the other
        // band and the new preset: 1 + 3 + 1 + 1 + 1 = 7, against four drawings of the layer.
        QCOMPARE(plot.paintCount(), 7);
    }

    void aPressAwayFromEveryHandleIsLeftToThePage()
    {
        HwEqGraphPlot plot;
        plot.setSize(Plot);
        plot.setBands({bandAt(1, {300, 150})}, 1);
        QSignalSpy grabbed(&plot, &HwEqGraphPlot::bandGrabbed);
        // The band is selected, so its reach is 42 px: 43 px below misses and 41 px below grabs. A
        // miss returns false and emits nothing, which lets the caller treat the press as not
        // taken.
        QVERIFY(!plot.pressAt({300, 150 + 43}));
        QVERIFY(grabbed.isEmpty());
        QVERIFY(plot.pressAt({300, 150 + 41}));
        QCOMPARE(grabbed.size(), 1);
        QSignalSpy ended(&plot, &HwEqGraphPlot::dragEnded);
        plot.release();
        // The second release finds no drag to end, so dragEnded is emitted once per drag and not
        // once per release.
        plot.release();
        QCOMPARE(ended.size(), 1);
    }

    // An invalid QVariant stands for text that does not read as a number.
    void typedValuesReadAsNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("thousands mark") << u"1,250"_s << QVariant(1250.0);
        QTest::newRow("trimmed") << u"  -3.5 "_s << QVariant(-3.5);
        QTest::newRow("a lone minus") << u"-"_s << QVariant();
        QTest::newRow("empty") << QString() << QVariant();
        QTest::newRow("two points") << u"1.2.3"_s << QVariant();
    }
    void typedValuesReadAsNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        const std::optional<double> read = parseBandValue(text);
        QCOMPARE(read.has_value(), value.isValid());
        if (read)
            QCOMPARE(*read, value.toDouble());
    }

    void theDraftKeepsOnlyNumberCharacters()
    {
        HwEqBandValueDraft draft(u"1000"_s, false);
        draft.setText(u"12a3,4b"_s);
        // Letters are dropped while the comma stays in the text. It is read as a thousands mark,
        // not a decimal one, so the value is 1234 and not 123.4.
        QCOMPARE(draft.text(), u"123,4"_s);
        QCOMPARE(draft.value(), 1234.0);
        draft.setText(u"-"_s);
        QVERIFY(!draft.readsAsNumber());
        QCOMPARE(bandValueStartText({.gain = -3.54}, true), u"-3.5"_s);
        // -0.01 rounds to zero, and the minus sign must go with it, or the field would open with
        // "-0.0".
        QCOMPARE(bandValueStartText({.gain = -0.01}, true), u"0.0"_s);
        QCOMPARE(bandValueStartText({.freq = 999.6}, false), u"1000"_s);
    }

    // Values are counted in whole steps from the minimum. For the ratio, (2.37 - 1) / 0.1 = 13.7
    // rounds to 14, which gives 1 + 14 * 0.1 = 2.4, and the range has 15 / 0.1 = 150 divisions.
    void slidersSnapToTheirStep_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("raw");
        QTest::addColumn<double>("snapped");
        QTest::addColumn<int>("divisions");
        QTest::newRow("balance 0.01") << 0.0 << 1.0 << 0.01 << 0.333 << 0.33 << 100;
        QTest::newRow("ratio 0.1") << 1.0 << 16.0 << 0.1 << 2.37 << 2.4 << 150;
        QTest::newRow("ratio past the top") << 1.0 << 16.0 << 0.1 << 16.1 << 16.0 << 150;
        QTest::newRow("third step of 0.1") << 0.0 << 1.0 << 0.1 << 0.3 << 0.3 << 10;
        QTest::newRow("gain 0.5") << -20.0 << 20.0 << 0.5 << -7.3 << -7.5 << 80;
        QTest::newRow("time 1") << 1.0 << 1000.0 << 1.0 << 12.6 << 13.0 << 999;
        QTest::newRow("cut-off 0.01") << 0.01 << 10.0 << 0.01 << 0.016 << 0.02 << 999;
        QTest::newRow("limiter 0.5") << -24.0 << 0.0 << 0.5 << -20.2 << -20.0 << 48;
        QTest::newRow("threshold 2 after threshold 1 at -60")
            << -59.0 << -20.0 << 1.0 << -70.0 << -59.0 << 39;
        // A step larger than the range still counts as one division, but snapping goes by the step
        // itself: 0.7 / 5 = 0.14 rounds to 0.
        QTest::newRow("a step beyond the range") << 0.0 << 1.0 << 5.0 << 0.7 << 0.0 << 1;
        // A step of 0 means no grid: the value is only clamped and the divisions are 0.
        QTest::newRow("continuous") << 0.0 << 1.0 << 0.0 << 0.777 << 0.777 << 0;
        QTest::newRow("continuous, clamped") << 0.0 << 1.0 << 0.0 << 1.7 << 1.0 << 0;
        // The range holds 1 / 0.00001 = 100,000 steps, but the number of divisions is capped.
        QTest::newRow("ten thousand at most") << 0.0 << 1.0 << 0.00001 << 0.5 << 0.5 << 10000;
    }
    void slidersSnapToTheirStep()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, step);
        QFETCH(double, raw);
        QFETCH(double, snapped);
        QFETCH(int, divisions);
        const ParamSnap snap{.min = min, .max = max, .step = step};
        QCOMPARE(snap.snap(raw), snapped);
        QCOMPARE(snap.divisions(), divisions);
    }

    void everyChainSliderHasItsGrid()
    {
        // Each step of the chain's table: its divisions and a value in its range that snaps
        // onto the grid as sent.
        QVariantMap chain{{u"drcD1"_s, -80.0}};
        int sliders = 0;
        for (const hw_eq_chain_controls::ChainSection &section :
            hw_eq_chain_controls::chainSections()) {
            for (const hw_eq_chain_controls::ChainSlider &slider : section.sliders) {
                ++sliders;
                // The limits may depend on other values in the chain, so the snap is asked for
                // with the same chain that sliderPatch gets below.
                const ParamSnap snap = hw_eq_chain_controls::snapOf(slider, chain);
                QVERIFY2(snap.divisions() >= 1 && snap.divisions() <= 10000, slider.field);
                // A point 37% along the range seldom falls on a step, so the patch has to snap it.
                const QVariantMap patch
                    = hw_eq_chain_controls::sliderPatch(QString::fromLatin1(slider.field),
                        snap.min + 0.37 * (snap.max - snap.min), chain);
                const double sent = patch.value(QString::fromLatin1(slider.field)).toDouble();
                // Rounding again must change nothing, which shows that the value was already sent
                // with its proper number of decimals.
                QCOMPARE(sent, roundTo(sent, slider.sentDecimals));
                QVERIFY(sent >= snap.min && sent <= snap.max);
            }
        }
        // The checks above run only for sliders found in the table, so the count keeps an empty or
        // shortened table from passing.
        QCOMPARE(sliders, 16);
        // "+" at the top commits the top; "-" from a value below the range the snap of it.
        QCOMPARE(hw_eq_chain_controls::stepPatch(u"drcR1"_s, 1, {{u"drcR1"_s, 16.0}}),
            (QVariantMap{{u"drcR1"_s, 16.0}}));
        QCOMPARE(hw_eq_chain_controls::stepPatch(u"balance"_s, -1, {{u"balance"_s, -0.5}}),
            (QVariantMap{{u"balance"_s, 0.0}}));
    }

    // Unsaved edits turn the label of a fixed preset into CUSTOM, while a user slot keeps its own
    // name.
    void theCustomButtonNamesWhatIsShown_data()
    {
        QTest::addColumn<int>("presetIndex");
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<QString>("label");
        QTest::newRow("a fixed preset") << 3 << false << u"hw_eq_preset_classic"_s;
        QTest::newRow("after a drag") << 3 << true << u"CUSTOM"_s;
        QTest::newRow("a user slot") << 9 << false << u"hw_eq_preset_custom_2"_s;
        QTest::newRow("a user slot after a drag") << 9 << true << u"hw_eq_preset_custom_2"_s;
    }
    void theCustomButtonNamesWhatIsShown()
    {
        QFETCH(int, presetIndex);
        QFETCH(bool, unsaved);
        QFETCH(QString, label);
        const HwEqualizerState state = HwEqualizerState{}.copyWith(
            {.presetIndex = presetIndex, .bandsAppliedUnsaved = unsaved});
        // Without translations a key shows as itself.
        QCOMPARE(customButtonLabel(state), label);
    }

    // Cancel and save follow unsaved edits on every kind of preset. Init is active only on a user
    // slot without edits.
    void theActionRowFollowsTheEdits_data()
    {
        QTest::addColumn<int>("presetIndex");
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("init");
        QTest::addColumn<bool>("save");
        QTest::newRow("fixed preset") << 3 << false << false << false << false;
        QTest::newRow("fixed preset, edited") << 3 << true << true << false << true;
        QTest::newRow("user slot") << 7 << false << false << true << false;
        QTest::newRow("user slot, edited") << 13 << true << true << false << true;
    }
    void theActionRowFollowsTheEdits()
    {
        QFETCH(int, presetIndex);
        QFETCH(bool, unsaved);
        QFETCH(bool, cancel);
        QFETCH(bool, init);
        QFETCH(bool, save);
        const ActionRow row = ActionRow::of(HwEqualizerState{}.copyWith(
            {.presetIndex = presetIndex, .bandsAppliedUnsaved = unsaved}));
        QCOMPARE(row, (ActionRow{.showsCancel = cancel, .initActive = init, .saveActive = save}));
    }

    void bandValuesAreWrittenAsTheEditorShowsThem()
    {
        QCOMPARE(freqText(999.5), u"1000Hz"_s);
        QCOMPARE(gainText(0.0), u"+0.0dB"_s);
        // The sign is chosen after rounding, so a tiny negative gain reads the same as zero.
        QCOMPARE(gainText(-0.02), u"+0.0dB"_s);
        QCOMPARE(gainText(-3.5), u"-3.5dB"_s);
        QCOMPARE(qText(12), u"12.00"_s);
        // The chain's format puts a space before the unit, unlike gainText.
        QCOMPARE(
            hw_eq_chain_controls::formatValue(hw_eq_chain_controls::ValueFormat::signedDb, -3.5),
            u"-3.5 dB"_s);
        QCOMPARE(hw_eq_chain_controls::formatValue(hw_eq_chain_controls::ValueFormat::ratio, 2),
            u"2.0:1"_s);
    }
};

} // namespace orvia::test

using orvia::test::HwEqGraphTest;
// The macro is given the unqualified class name, which the using declaration above makes visible
// outside the namespace.
ORVIA_TEST(HwEqGraphTest)
#include "hw_eq_graph_test.moc"
