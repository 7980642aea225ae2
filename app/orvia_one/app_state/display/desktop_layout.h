#pragma once

#include <QMarginsF>
#include <QSizeF>

namespace orvia {

// What the layout rules read of a screen's place: its width, and the inset of the desktop shell
// above it (the shell pads its body by OrviaCardMetrics::contentGapOf and carries the same value
// down as the desktop content inset; 0 outside the shell).
struct LayoutContext
{
    qreal screenWidth = 0;
    qreal desktopContentInset = 0;
};

// Whether a size gets the wide (desktop) layout.
class WideLayout
{
public:
    // The tablet flag (FormFactor::isTablet), a width of at least 600, a shortest side of at
    // least 600, or a wide split size.
    [[nodiscard]] static bool ofSize(const QSizeF &size, bool tablet);
};

// Wider than high with a shortest side of at least 600.
[[nodiscard]] bool isWideSplitSize(const QSizeF &size);

// The side gutter of carousels and scrolling content: 0 inside the desktop shell (which already
// applied it), else OrviaCardMetrics::contentGapOf the screen width (90 above 900, else 30).
[[nodiscard]] qreal pcCarouselGutter(const LayoutContext &context);
// The gutter the app bar pads by; the same rule.
inline constexpr auto desktopScrollGutter = &pcCarouselGutter;
// The gutter when it is above 0, else 16.
[[nodiscard]] qreal pcContentSideInset(const LayoutContext &context);
// `insets` unchanged without a gutter; else left = gutter and right = max(right, gutter).
[[nodiscard]] QMarginsF pcContentPadding(const LayoutContext &context, const QMarginsF &insets);
// `insets` with the bottom raised to at least 24.
[[nodiscard]] QMarginsF pcScrollViewPadding(const QMarginsF &insets);
// 24 below the last item of a list, else 0.
[[nodiscard]] qreal pcLastItemBottom(bool isLast);
[[nodiscard]] QMarginsF pcLastItemEdgeInsets(bool isLast);
// Whether item `index` of `count` is the last one (pcLastItem pads that one).
[[nodiscard]] inline bool isPcLastItem(int index, int count)
{
    return index + 1 == count;
}
// Where carousel arrows sit: 0 without a gutter, else gutter − 30 clamped to 0..gutter.
[[nodiscard]] qreal pcCarouselArrowInset(qreal gutter);
// The side padding of the carousel skeleton: the gutter.
[[nodiscard]] qreal skeletonCarouselInset(const LayoutContext &context);

// The label size one step up the sort-label ladder (9, 10, 11, 12, 13, 14, 16, 17, 18, 20,
// 22, 24, 30, 32, 50) for a size within 0.01 of one of its first fourteen steps; any other size
// plus 1.
[[nodiscard]] qreal musicSortLabelSize(qreal size);

} // namespace orvia
