#include "ui_kit/grid_columns.h"

#include "core/cover_grid_store.h"
#include "ui_kit/orvia_card_metrics.h"

#include <algorithm>
#include <cmath>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr qreal MinimumUnit = 72;

int wholeColumns(qreal width, qreal spacing, qreal unit)
{
    return std::max(1, static_cast<int>(std::floor((width + spacing) / (unit + spacing))));
}

qreal largeUnit(qreal base)
{
    return std::max(MinimumUnit, base * 0.82);
}

qreal roundedUnit(qreal base, qreal factor)
{
    // std::round takes halves away from zero.
    return std::max(MinimumUnit, std::round(base * factor));
}

// The small-cover count: `smallUnit` cells, but one more than large covers give when the small
// cells would not add a column themselves, as long as a 72-pixel cell still fits.
int smallCoverColumns(qreal width, qreal spacing, qreal smallUnit, qreal largeUnitValue)
{
    const int n = wholeColumns(width, spacing, smallUnit);
    const int nLarge = wholeColumns(width, spacing, largeUnitValue);
    if (nLarge < n)
        return n;
    return std::max(1, std::min(nLarge + 1, wholeColumns(width, spacing, MinimumUnit)));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

qreal desktopContentGridInnerWidth(qreal windowWidth)
{
    // A width that is not a number counts as wide.
    const bool compact = windowWidth <= 900;
    const qreal navigation = compact ? 76 : 240;
    const qreal gap = compact ? 30 : 90;
    return std::max<qreal>(0, windowWidth - navigation - 3 * gap);
}

int webMusicGridColumnCount(bool large, qreal width, qreal baseItemWidth, qreal spacing)
{
    if (large)
        return wholeColumns(width, spacing, largeUnit(baseItemWidth));
    return smallCoverColumns(
        width, spacing, roundedUnit(baseItemWidth, 0.64), largeUnit(baseItemWidth));
}

int desktopContentGridColumns(qreal windowWidth, bool coverLarge, qreal baseItemWidth)
{
    return webMusicGridColumnCount(coverLarge, desktopContentGridInnerWidth(windowWidth),
        baseItemWidth, OrviaCardMetrics::cardGap);
}

int musicGridColumns(qreal windowWidth, const CoverSettings &cover)
{
    return desktopContentGridColumns(windowWidth, cover.large);
}

int contentAllGridColumns(qreal windowWidth, const CoverSettings &cover)
{
    return cover.large ? desktopContentGridColumns(windowWidth, true) : cover.smallColumns;
}

int contentVideoAlbumGridColumns(qreal windowWidth, const CoverSettings &cover)
{
    if (cover.large)
        return contentAllGridColumns(windowWidth, cover);
    constexpr qreal base = OrviaCardMetrics::cardWidth;
    return smallCoverColumns(desktopContentGridInnerWidth(windowWidth), OrviaCardMetrics::cardGap,
        roundedUnit(base, 0.74), largeUnit(base));
}

int contentAllVideoGridColumns(qreal windowWidth, const CoverSettings &cover)
{
    return desktopContentGridColumns(windowWidth, cover.large, OrviaCardMetrics::videoCardWidth);
}

int vuruzIridoAllGridColumns(qreal windowWidth, const CoverSettings &cover)
{
    return desktopContentGridColumns(windowWidth, cover.large, 484);
}

qreal vuruzIridoAllWebItemWidth(qreal windowWidth, const CoverSettings &cover)
{
    const int columns = vuruzIridoAllGridColumns(windowWidth, cover);
    const qreal width = desktopContentGridInnerWidth(windowWidth);
    return columns > 0 ? std::floor((width - 24 * columns) / columns) : width;
}

int libraryDesktopGridColumns(qreal windowWidth)
{
    return desktopContentGridColumns(windowWidth, true);
}

int gridColumnsFor(qreal windowWidth, qreal windowHeight, bool wideLayout, int base)
{
    if (!wideLayout)
        return base;
    return windowWidth > windowHeight ? base * 3 : base * 2;
}

int musicGenreGridColumns(qreal windowWidth, qreal windowHeight, bool wideLayout)
{
    return gridColumnsFor(windowWidth, windowHeight, wideLayout, 1);
}

qreal equalColumnCellWidth(qreal width, int columns, qreal spacing)
{
    if (columns <= 0)
        return 0;
    return (width - spacing * (columns - 1)) / columns;
}

qreal equalColumnScrollOffsetForIndex(int columns, int index,
    const std::function<qreal(qreal cellWidth)> &rowExtent, const QMarginsF &padding,
    qreal viewportWidth, qreal crossAxisSpacing, qreal mainAxisSpacing)
{
    if (index <= 0 || columns <= 0)
        return 0;
    const qreal cell = equalColumnCellWidth(
        viewportWidth - padding.left() - padding.right(), columns, crossAxisSpacing);
    return padding.top() + (index / columns) * (rowExtent(cell) + mainAxisSpacing);
}

GridColumns::GridColumns(CoverGridStore covers, QObject *parent) : QObject(parent), m_covers(covers)
{ }

GridColumns::~GridColumns() = default;

bool GridColumns::isCoverLarge() const
{
    return m_covers.isCoverLarge();
}

int GridColumns::smallColumns() const
{
    return m_covers.smallColumns();
}

CoverSettings GridColumns::cover() const
{
    return {.large = isCoverLarge(), .smallColumns = smallColumns()};
}

void GridColumns::musicCoverSizeChanged()
{
    Q_EMIT coverSizeChanged();
}

int GridColumns::musicGridColumns(qreal width, bool coverLarge) const
{
    return orvia::musicGridColumns(width, {.large = coverLarge});
}

int GridColumns::contentAllGridColumns(qreal width, bool coverLarge, int smallColumns) const
{
    return orvia::contentAllGridColumns(width, {coverLarge, smallColumns});
}

int GridColumns::contentVideoAlbumGridColumns(qreal width, bool coverLarge, int smallColumns) const
{
    return orvia::contentVideoAlbumGridColumns(width, {coverLarge, smallColumns});
}

int GridColumns::contentAllVideoGridColumns(qreal width, bool coverLarge) const
{
    return orvia::contentAllVideoGridColumns(width, {.large = coverLarge});
}

int GridColumns::vuruzIridoAllGridColumns(qreal width, bool coverLarge) const
{
    return orvia::vuruzIridoAllGridColumns(width, {.large = coverLarge});
}

qreal GridColumns::vuruzIridoAllWebItemWidth(qreal width, bool coverLarge) const
{
    return orvia::vuruzIridoAllWebItemWidth(width, {.large = coverLarge});
}

int GridColumns::libraryDesktopGridColumns(qreal width) const
{
    return orvia::libraryDesktopGridColumns(width);
}

int GridColumns::desktopContentGridColumns(qreal width, bool coverLarge) const
{
    return orvia::desktopContentGridColumns(width, coverLarge);
}

int GridColumns::musicGenreGridColumns(qreal width, qreal height, bool wideLayout) const
{
    return orvia::musicGenreGridColumns(width, height, wideLayout);
}

qreal GridColumns::cellWidth(qreal width, int columns, qreal spacing) const
{
    return equalColumnCellWidth(width, columns, spacing);
}

qreal GridColumns::contentCardGridExtent(qreal cellWidth) const
{
    return orvia::contentCardGridExtent(cellWidth);
}

} // namespace orvia

#include "moc_grid_columns.cpp"
