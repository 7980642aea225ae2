#pragma once

#include <QPointF>
#include <QSizeF>

namespace orvia {

// The filter popovers' card is this wide.
inline constexpr qreal FilterPopoverWidth = 540;

// Where a filter popover's card goes for a tap at `anchor` in an overlay of `overlay` size
// (both in the overlay's coordinates): 13 left of the tap and 30 below it, kept 16 inside the
// overlay's sides; a tap too low for the card is moved up to 160 above the overlay's bottom,
// and the card never starts above 16.
[[nodiscard]] QPointF filterPopoverPosition(QPointF anchor, QSizeF overlay);

} // namespace orvia
