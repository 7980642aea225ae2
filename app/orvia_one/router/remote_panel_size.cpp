/*
 * Turns a window's size into limits for the remote panel, working out width and height separately
 * from the metrics.
 */
#include "orvia_one/router/remote_panel_size.h"

#include <algorithm>

namespace orvia {

RemotePanelSize remotePanelSize(int windowWidth, int windowHeight, const RemoteMetrics &metrics)
{
    RemotePanelSize size;
    size.narrow = windowWidth < metrics.narrowBelow;
    size.maxWidth = size.narrow ? std::clamp(windowWidth - metrics.panelSideGap,
                        metrics.panelMinSize, metrics.panelMaxWidth)
                                : metrics.panelMaxWidth;
    // A negative height counts as 0, so the height limit cannot fall below zero either.
    const int height = std::max(windowHeight, 0);
    size.maxHeight = height < metrics.panelMinSize
        ? height
        : std::min(height, std::max(metrics.panelMinSize, height - metrics.panelBottomGap));
    return size;
}

} // namespace orvia

#include "moc_remote_panel_size.cpp"
