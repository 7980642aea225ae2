#include "runner/window_placement.h"

#include <limits>

namespace orvia::runner {

WindowPlacement placementFromStore(const StoredWindowPlacement &stored, const QRect &workArea)
{
    WindowPlacement placement;
    placement.x = std::max(0, workArea.left() + (workArea.width() - DefaultWindowWidth) / 2);
    placement.y = std::max(0, workArea.top() + (workArea.height() - DefaultWindowHeight) / 2);

    if (!stored.width || !stored.height)
        return placement;
    if (*stored.width < quint32(MinimumWindowWidth)
        || *stored.height < quint32(MinimumWindowHeight))
        return placement;
    // A word above the signed range would be a negative size once taken as one.
    constexpr auto largest = quint32(std::numeric_limits<qint32>::max());
    if (*stored.width > largest || *stored.height > largest)
        return placement;
    placement.width = qint32(*stored.width);
    placement.height = qint32(*stored.height);

    if (stored.x && stored.y) {
        const auto x = qint32(*stored.x);
        const auto y = qint32(*stored.y);
        if (x >= 0 && y >= 0) {
            placement.x = x;
            placement.y = y;
        }
    }
    placement.maximized = stored.maximized && *stored.maximized != 0;
    return placement;
}

std::optional<WindowPlacement> placementToStore(const QRect &geometry, Qt::WindowStates states)
{
    if (states & (Qt::WindowMinimized | Qt::WindowFullScreen))
        return std::nullopt;
    if (geometry.width() < MinimumWindowWidth || geometry.height() < MinimumWindowHeight)
        return std::nullopt;
    return WindowPlacement{.x = geometry.x(),
        .y = geometry.y(),
        .width = geometry.width(),
        .height = geometry.height(),
        .maximized = states.testFlag(Qt::WindowMaximized)};
}

} // namespace orvia::runner
