#pragma once

#include "core/cover_grid_store.h"

#include <QMarginsF>
#include <QObject>
#include <QQmlEngine>

#include <functional>

namespace orvia {

// The column rules of the desktop content grids. Every rule reads the logical window width
// (and for gridColumnsFor the height and the wide-layout flag) and the saved cover size; the
// grids, their skeletons and the offset computations call the same rule so they agree on one
// count.
//
// The inner width drops sharply past 900: at 900 the compact side navigation (76) and gaps
// (3 × 30) apply, at 901 the wide ones (240, 3 × 90). The worked counts of the product
// depend on exactly this, so it stays.
struct CoverSettings
{
    bool large = true;
    int smallColumns = 6; // the user's fixed count for small covers in "all" grids
};

[[nodiscard]] qreal desktopContentGridInnerWidth(qreal windowWidth);
// Columns of `unit`-sized cells in `width`, with the small-cover rule that adds at least one
// column over large covers when a 72-pixel cell still fits.
[[nodiscard]] int webMusicGridColumnCount(
    bool large, qreal width, qreal baseItemWidth, qreal spacing);
[[nodiscard]] int desktopContentGridColumns(
    qreal windowWidth, bool coverLarge, qreal baseItemWidth = 230);
[[nodiscard]] int musicGridColumns(qreal windowWidth, const CoverSettings &cover);
[[nodiscard]] int contentAllGridColumns(qreal windowWidth, const CoverSettings &cover);
[[nodiscard]] int contentVideoAlbumGridColumns(qreal windowWidth, const CoverSettings &cover);
[[nodiscard]] int contentAllVideoGridColumns(qreal windowWidth, const CoverSettings &cover);
[[nodiscard]] int vuruzIridoAllGridColumns(qreal windowWidth, const CoverSettings &cover);
[[nodiscard]] qreal vuruzIridoAllWebItemWidth(qreal windowWidth, const CoverSettings &cover);
[[nodiscard]] int libraryDesktopGridColumns(qreal windowWidth);
// Not wide: `base`; wide: base × 3 in landscape (width > height), else base × 2.
[[nodiscard]] int gridColumnsFor(qreal windowWidth, qreal windowHeight, bool wideLayout, int base);
[[nodiscard]] int musicGenreGridColumns(qreal windowWidth, qreal windowHeight, bool wideLayout);
// Where the row of cell `index` starts in an equal-column grid.
[[nodiscard]] qreal equalColumnScrollOffsetForIndex(int columns, int index,
    const std::function<qreal(qreal cellWidth)> &rowExtent, const QMarginsF &padding,
    qreal viewportWidth, qreal crossAxisSpacing = 12, qreal mainAxisSpacing = 16);
// A square cover plus 60 for its texts.
[[nodiscard]] inline qreal contentCardGridExtent(qreal cellWidth)
{
    return cellWidth + 60;
}
// The width of one column of `columns` with `spacing` between them in `width`.
[[nodiscard]] qreal equalColumnCellWidth(qreal width, int columns, qreal spacing);

// The rules for QML, handed down by the composition root as "gridColumns" (C++ ownership).
// Bindings pass the cover settings they read, so a change of the saved cover size
// (coverSizeChanged) re-runs them:
//
//     columns: gridColumns.musicGridColumns(Window.width, gridColumns.coverLarge)
class GridColumns : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the composition root")

    Q_PROPERTY(bool coverLarge READ isCoverLarge NOTIFY coverSizeChanged)
    Q_PROPERTY(int smallColumns READ smallColumns NOTIFY coverSizeChanged)

public:
    explicit GridColumns(CoverGridStore covers, QObject *parent = nullptr);
    ~GridColumns() override;

    [[nodiscard]] bool isCoverLarge() const;
    [[nodiscard]] int smallColumns() const;
    [[nodiscard]] CoverSettings cover() const;

    // The saved cover size changed (the composition root forwards the app event).
    void musicCoverSizeChanged();

    int musicGridColumns(qreal width, bool coverLarge) const;
    Q_INVOKABLE int contentAllGridColumns(qreal width, bool coverLarge, int smallColumns) const;
    Q_INVOKABLE int contentVideoAlbumGridColumns(
        qreal width, bool coverLarge, int smallColumns) const;
    Q_INVOKABLE int contentAllVideoGridColumns(qreal width, bool coverLarge) const;
    int vuruzIridoAllGridColumns(qreal width, bool coverLarge) const;
    qreal vuruzIridoAllWebItemWidth(qreal width, bool coverLarge) const;
    Q_INVOKABLE int libraryDesktopGridColumns(qreal width) const;
    // desktopContentGridColumns with the base card width of 230.
    Q_INVOKABLE int desktopContentGridColumns(qreal width, bool coverLarge) const;
    int musicGenreGridColumns(qreal width, qreal height, bool wideLayout) const;
    Q_INVOKABLE qreal cellWidth(qreal width, int columns, qreal spacing) const;
    Q_INVOKABLE qreal contentCardGridExtent(qreal cellWidth) const;

Q_SIGNALS:
    void coverSizeChanged();

private:
    Q_DISABLE_COPY_MOVE(GridColumns)

    CoverGridStore m_covers;
};

} // namespace orvia
