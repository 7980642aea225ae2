/*
 * Draws the equaliser's response curves and turns mouse drags into requests to change a band.
 * Bands arrive through followBloc and setBands, which rebuild m_picture; paint draws from that
 * picture and keeps the costly still part in m_layer. A drag runs through pressAt, moveTo and
 * release, with m_drag set in between. Dragging does not edit m_bands here: bandDragged is
 * emitted, and the plot shows a change once setBands receives the new bands.
 */
#include "orvia_one/features/device_settings/bloc/hw_eq_graph.h"

#include "orvia_one/features/device_settings/bloc/hw_eq_bloc.h"

#include <QFont>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace hw_eq_graph {

namespace {
namespace ORVIA_UNIT {

QPainterPath polyline(const QList<QPointF> &points)
{
    QPainterPath path;
    if (points.size() < 2)
        return path;
    path.moveTo(points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(points.at(i));
    return path;
}

QPen curvePen(const QColor &color, qreal width)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QPointF handleCentre(const HwEqBand &band, QSizeF size)
{
    return {freqToX(band.freq, size.width()), gainToY(band.gain, size.height())};
}

std::optional<int> findBandNear(
    const QList<HwEqBand> &bands, int selectedId, QSizeF size, QPointF point)
{
    if (size.width() <= 0 || size.height() <= 0)
        return std::nullopt;
    std::optional<int> best;
    // Starting at the pick radius makes it the limit as well as the first value to beat. The bonus
    // is taken off before the comparison, so the selected band can be picked from up to 42 away,
    // and at 20 it counts as 14 and wins over another band at 15.
    double bestDistance = PickRadius;
    for (const HwEqBand &band : bands) {
        if (!band.enabled)
            continue;
        const QPointF centre = handleCentre(band, size);
        double distance = std::hypot(point.x() - centre.x(), point.y() - centre.y());
        if (band.id == selectedId)
            distance -= SelectedBonus;
        if (distance <= bestDistance) {
            best = band.id;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<DragResult> dragTo(const DragStart &start, QPointF point, QSizeF size)
{
    if (size.width() <= 0)
        return std::nullopt;
    // The distance is measured from the press, not from the last move, so rounding and clamping do
    // not add up over a drag. The handle also keeps its offset from the pointer: a press 5 beside
    // the centre does not make the band jump by 5.
    const QPointF delta = point - start.point;
    DragResult result;
    result.freq = xToFreq(freqToX(start.freq, size.width()) + delta.x(), size.width());
    if (start.gainFollows)
        result.gain = yToGain(gainToY(start.gain, size.height()) + delta.y(), size.height());
    return result;
}

GraphPicture buildGraphPicture(const QList<HwEqBand> &bands, int selectedId, QSizeF size)
{
    GraphPicture picture;
    const double w = size.width();
    const double h = size.height();
    // An empty gridYs marks a picture without content; paintGrid, paintTop and setBands test for
    // it.
    if (w <= 0 || h <= 0)
        return picture;
    picture.size = size;
    // A height of 200 gives lines at 0, 50, 100, 150 and 200, both edges included.
    for (int i = 0; i <= 4; ++i)
        picture.gridYs.append(i * h / 4);
    for (const HwEqBand &band : bands) {
        if (!band.enabled)
            continue;
        QColor color = hwEqBandColor(band.id);
        color.setAlphaF(0.55f);
        picture.bandCurves.append(
            {polyline(buildResponsePoints({band}, BandCurvePoints, w, h)), color, band.id});
        picture.handles.append(
            {handleCentre(band, size), hwEqBandColor(band.id), band.id, band.id == selectedId});
    }
    picture.sum = polyline(buildResponsePoints(bands, SumCurvePoints, w, h));
    return picture;
}

void paintGrid(QPainter &painter, const GraphPicture &picture)
{
    if (picture.gridYs.isEmpty())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    QColor gridColor(Qt::white);
    gridColor.setAlphaF(0.12f);
    painter.setPen(QPen(gridColor, 1));
    for (const qreal y : picture.gridYs)
        painter.drawLine(QPointF(0, y), QPointF(picture.size.width(), y));
}

void paintBandCurves(QPainter &painter, const GraphPicture &picture, int onlyId, int skipId)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const GraphPicture::Curve &curve : picture.bandCurves) {
        // An id of 0 switches that filter off, so 0 cannot serve as the id of a real band.
        if ((onlyId && curve.id != onlyId) || (skipId && curve.id == skipId))
            continue;
        painter.setPen(curvePen(curve.color, 2));
        painter.drawPath(curve.path);
    }
}

void paintTop(QPainter &painter, const GraphPicture &picture)
{
    if (picture.gridYs.isEmpty())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    // Without this, a brush left on the painter would fill the area enclosed by the open curve.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(curvePen(Qt::white, 3));
    painter.drawPath(picture.sum);

    QFont label = painter.font();
    label.setPixelSize(7);
    label.setBold(true);
    painter.setFont(label);
    const qreal radius = HandleSize / 2;
    for (const GraphPicture::Handle &handle : picture.handles) {
        painter.setBrush(handle.color);
        painter.setPen(handle.selected ? QPen(Qt::white, 2) : Qt::NoPen);
        painter.drawEllipse(handle.centre, radius, radius);
        painter.setPen(Qt::white);
        const QRectF box(handle.centre - QPointF(radius, radius), QSizeF(HandleSize, HandleSize));
        painter.drawText(box, Qt::AlignCenter, u"B"_s + QString::number(handle.id));
    }
}

void paintGraphPicture(QPainter &painter, const GraphPicture &picture)
{
    paintGrid(painter, picture);
    paintBandCurves(painter, picture, 0, 0);
    paintTop(painter, picture);
}

} // namespace hw_eq_graph

using namespace hw_eq_graph;

HwEqGraphPlot::HwEqGraphPlot(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAntialiasing(true);
}

HwEqGraphPlot::~HwEqGraphPlot() = default;

QVariantList HwEqGraphPlot::freqTicks()
{
    QVariantList ticks;
    for (const HwEqFreqTick &tick : hwEqFreqTicks()) {
        ticks.append(QVariantMap{
            {u"label"_s, QString::fromLatin1(tick.label)}, {u"position"_s, tick.position}});
    }
    return ticks;
}

HwEqualizerBloc *HwEqGraphPlot::bloc() const
{
    return m_bloc;
}

void HwEqGraphPlot::setBloc(HwEqualizerBloc *bloc)
{
    if (bloc == m_bloc)
        return;
    // The old connection goes first, or the previous bloc would keep driving this plot.
    QObject::disconnect(m_blocConnection);
    m_bloc = bloc;
    if (m_bloc)
        m_blocConnection
            = connect(m_bloc, &BlocBase::stateChanged, this, &HwEqGraphPlot::followBloc);
    followBloc();
    Q_EMIT blocChanged();
}

void HwEqGraphPlot::followBloc()
{
    if (m_bloc)
        setBands(m_bloc->state().bands, m_bloc->state().selectedBandId);
    else
        setBands({}, 0);
}

// Decides whether m_layer can be kept, then rebuilds the picture. The lists are compared position
// by position; a different length, a different id at a position or a second changed band drops the
// layer and leaves no live band. When band 3 is dragged, the first change makes it live and
// redraws the layer without it, and later changes to band 3 alone keep the layer. A change of
// selection alone keeps it too, because handles are not part of it.
void HwEqGraphPlot::setBands(const QList<HwEqBand> &bands, int selectedId)
{
    // An empty picture does not count as shown, so equal bands still lead to a rebuild then.
    if (bands == m_bands && selectedId == m_selectedId && !m_picture.gridYs.isEmpty())
        return;
    // One band changed: the still layer stays when that band is the live one already.
    std::optional<int> changed;
    bool oneChanged = bands.size() == m_bands.size();
    for (qsizetype i = 0; oneChanged && i < bands.size(); ++i) {
        if (bands.at(i) == m_bands.at(i))
            continue;
        if (changed || bands.at(i).id != m_bands.at(i).id)
            oneChanged = false;
        changed = bands.at(i).id;
    }
    if (!oneChanged) {
        m_layerValid = false;
        m_liveBandId = 0;
    } else if (changed && *changed != m_liveBandId) {
        m_layerValid = false;
        m_liveBandId = *changed;
    }
    m_bands = bands;
    m_selectedId = selectedId;
    rebuild();
}

void HwEqGraphPlot::rebuild()
{
    m_picture = buildGraphPicture(m_bands, m_selectedId, size());
    update();
}

void HwEqGraphPlot::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A mere move leaves the picture valid, since its coordinates are relative to the item.
    if (newGeometry.size() != oldGeometry.size()) {
        m_layerValid = false;
        rebuild();
    }
}

// Paints from bottom to top: the layer, the live band's curve, then the sum and the handles. The
// layer must leave out exactly m_liveBandId, or that curve would show twice or not at all.
void HwEqGraphPlot::paint(QPainter *painter)
{
    ++m_paintCount;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // The layer is sized in device pixels: 300 x 200 at ratio 2 needs 600 x 400. A changed ratio
    // therefore changes the size and forces a redraw even while m_layerValid is true.
    const QSize pixels = (size() * ratio).toSize();
    if (!m_layerValid || m_layer.size() != pixels) {
        ++m_layerPaintCount;
        m_layer = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_layer.setDevicePixelRatio(ratio);
        // A new QImage has uninitialised pixels, so it must be cleared before the curves go on.
        m_layer.fill(Qt::transparent);
        QPainter layer(&m_layer);
        paintGrid(layer, m_picture);
        paintBandCurves(layer, m_picture, 0, m_liveBandId);
        m_layerValid = true;
    }
    painter->drawImage(QPointF(0, 0), m_layer);
    if (m_liveBandId)
        paintBandCurves(*painter, m_picture, m_liveBandId, 0);
    paintTop(*painter, m_picture);
    Q_EMIT painted();
}

bool HwEqGraphPlot::pressAt(QPointF point)
{
    const std::optional<int> id = findBandNear(m_bands, m_selectedId, size(), point);
    if (!id)
        return false;
    const auto found = std::find_if(
        m_bands.cbegin(), m_bands.cend(), [&](const HwEqBand &b) { return b.id == *id; });
    // The id came from m_bands, so the search finds it. The band is copied because a slot run by
    // the signals below may replace m_bands, which would leave a reference dangling.
    const HwEqBand band = *found;
    m_drag = DragStart{.bandId = band.id,
        .point = point,
        .freq = band.freq,
        .gain = band.gain,
        .gainFollows = isGainBearing(band.type)};
    Q_EMIT draggingChanged();
    Q_EMIT bandGrabbed(band.id);
    return true;
}

void HwEqGraphPlot::moveTo(QPointF point)
{
    if (!m_drag)
        return;
    const std::optional<DragResult> result = dragTo(*m_drag, point, size());
    if (!result)
        return;
    // An invalid QVariant reaches QML as undefined.
    Q_EMIT bandDragged(
        m_drag->bandId, result->freq, result->gain ? QVariant(*result->gain) : QVariant());
}

void HwEqGraphPlot::release()
{
    if (!m_drag)
        return;
    // Cleared before the signals, so listeners already read draggingBandId as 0. The test above
    // makes a second call harmless: a release followed by the loss of the grab emits dragEnded
    // once.
    m_drag.reset();
    Q_EMIT draggingChanged();
    Q_EMIT dragEnded();
}

void HwEqGraphPlot::mousePressEvent(QMouseEvent *event)
{
    if (!pressAt(event->position())) {
        event->ignore();
        return;
    }
    // The drag is ours at once: no enclosing scroll view takes it over.
    setKeepMouseGrab(true);
    event->accept();
}

void HwEqGraphPlot::mouseMoveEvent(QMouseEvent *event)
{
    moveTo(event->position());
    event->accept();
}

void HwEqGraphPlot::mouseReleaseEvent(QMouseEvent *event)
{
    setKeepMouseGrab(false);
    release();
    event->accept();
}

// Ends the drag when the grab is lost without a release, which would otherwise leave m_drag set.
void HwEqGraphPlot::mouseUngrabEvent()
{
    setKeepMouseGrab(false);
    release();
}

} // namespace orvia

#include "moc_hw_eq_graph.cpp"
