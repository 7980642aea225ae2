#pragma once

#include "orvia_one/features/device_settings/bloc/hw_eq_math.h"

#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvia {

class HwEqualizerBloc;

namespace hw_eq_graph {

// A band's handle is picked within this distance of the pointer; the selected band counts
// this much nearer than it is.
inline constexpr double PickRadius = 36;
inline constexpr double SelectedBonus = 6;
inline constexpr double HandleSize = 16;
// The points of one band's own curve and of the summed curve.
inline constexpr int BandCurvePoints = 96;
inline constexpr int SumCurvePoints = 120;

// The centre of a band's handle on a plot of `size`, whatever its shape.
[[nodiscard]] QPointF handleCentre(const HwEqBand &band, QSizeF size);

// The id of the enabled band whose handle is nearest to `point` within the pick radius (the
// selected band counted nearer); of two equally near, the later in the list. None on a plot
// without width or height.
[[nodiscard]] std::optional<int> findBandNear(
    const QList<HwEqBand> &bands, int selectedId, QSizeF size, QPointF point);

// A drag in progress: the band it holds and where the band and the pointer were when it
// began.
struct DragStart
{
    int bandId = 0;
    QPointF point;
    double freq = 1000;
    double gain = 0;
    // Only a gain-bearing shape follows the drag vertically.
    bool gainFollows = true;
};

struct DragResult
{
    double freq = 20;
    std::optional<double> gain;
};

// The band's values after the pointer moved to `point`: the start frequency moved by the
// horizontal distance along the log axis, and for a gain-bearing shape the start gain by the
// vertical one, both held within the plot's range. None on a plot without width.
[[nodiscard]] std::optional<DragResult> dragTo(const DragStart &start, QPointF point, QSizeF size);

// The drawing of the plot for one band list, computed once per change of the bands or size.
struct GraphPicture
{
    struct Curve
    {
        QPainterPath path;
        QColor color;
        int id = 0;
    };
    struct Handle
    {
        QPointF centre;
        QColor color;
        int id = 0;
        bool selected = false;
    };
    QSizeF size;
    QList<qreal> gridYs;
    QList<Curve> bandCurves;
    QPainterPath sum;
    QList<Handle> handles;
};

// Five grid lines at +20, +10, 0, -10 and -20 dB; a curve per enabled band (its colour at 55 %)
// and the summed curve; a handle per enabled band. Nothing for a plot without width or height.
[[nodiscard]] GraphPicture buildGraphPicture(
    const QList<HwEqBand> &bands, int selectedId, QSizeF size);

// Paints `picture` (the plot's whole drawing) with `painter`.
void paintGraphPicture(QPainter &painter, const GraphPicture &picture);
// The parts: the grid and the band curves, all of them or only those of `onlyId` (`skipId`
// left out); the summed curve and the handles on top.
void paintGrid(QPainter &painter, const GraphPicture &picture);
void paintBandCurves(QPainter &painter, const GraphPicture &picture, int onlyId, int skipId);
void paintTop(QPainter &painter, const GraphPicture &picture);

} // namespace hw_eq_graph

// The response graph of the hardware equaliser: the grid, each enabled band's curve and the
// summed curve, and a handle per enabled band, drawn from the bands of `bloc`. It repaints only
// when the bands, the selected band or its size change. A press near a handle starts a drag of
// that band, kept from any enclosing scroll view; any other press is left to what lies beneath,
// so the page scrolls.
class HwEqGraphPlot : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(orvia::HwEqualizerBloc *bloc READ bloc WRITE setBloc NOTIFY blocChanged)
    // Paints so far, and how many of them drew the still bands anew: what the benchmark and
    // the tests count.
    Q_PROPERTY(int paintCount READ paintCount NOTIFY painted)
    Q_PROPERTY(int layerPaintCount READ layerPaintCount NOTIFY painted)
    Q_PROPERTY(int draggingBandId READ draggingBandId NOTIFY draggingChanged)
    // The frequency axis's labels under the plot: {label, position}, the position of the
    // label's frequency from 0 (the left edge) to 1 (the right edge).
    Q_PROPERTY(QVariantList freqTicks READ freqTicks CONSTANT)

public:
    explicit HwEqGraphPlot(QQuickItem *parent = nullptr);
    ~HwEqGraphPlot() override;

    [[nodiscard]] HwEqualizerBloc *bloc() const;
    void setBloc(HwEqualizerBloc *bloc);
    [[nodiscard]] int paintCount() const { return m_paintCount; }
    [[nodiscard]] int layerPaintCount() const { return m_layerPaintCount; }
    [[nodiscard]] int draggingBandId() const { return m_drag ? m_drag->bandId : 0; }
    [[nodiscard]] static QVariantList freqTicks();

    // The bands drawn; a list equal to the shown one with the same selection changes nothing.
    void setBands(const QList<HwEqBand> &bands, int selectedId);
    [[nodiscard]] const QList<HwEqBand> &bands() const { return m_bands; }
    [[nodiscard]] const hw_eq_graph::GraphPicture &picture() const { return m_picture; }

    // The pointer's part, also for tests without a window: a press picks a band or is refused.
    bool pressAt(QPointF point);
    void moveTo(QPointF point);
    void release();

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void blocChanged();
    void painted();
    void draggingChanged();
    // A drag began on band `bandId`.
    void bandGrabbed(int bandId);
    // `gain`: undefined for a shape that bears no gain.
    void bandDragged(int bandId, double freq, const QVariant &gain);
    void dragEnded();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    Q_DISABLE_COPY_MOVE(HwEqGraphPlot)

    void followBloc();
    void rebuild();

    QPointer<HwEqualizerBloc> m_bloc;
    QMetaObject::Connection m_blocConnection;
    QList<HwEqBand> m_bands;
    int m_selectedId = 0;
    hw_eq_graph::GraphPicture m_picture;
    std::optional<hw_eq_graph::DragStart> m_drag;
    // The grid and the curves of every band but the one that changed last (the live band),
    // drawn once and kept while only the live band changes, as during a drag: an antialiased
    // curve is the costly part of a paint.
    QImage m_layer;
    bool m_layerValid = false;
    int m_liveBandId = 0;
    int m_paintCount = 0;
    int m_layerPaintCount = 0;
};

} // namespace orvia
