pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.OrviaTube

// The channel page's videos, as many to a row as the screen's column count says for the
// width, shown once the channel has loaded. Its header (the channel, ZiruzIruzChannelGridHeader)
// and footer (the next page's spinner, ZiruzIruzChannelGridFooter) read the screen through the
// grid (`GridView.view`, set before their bindings first run and kept for their life);
// ZiruzIruzChannelGridParts attaches them.
GridView {
    id: grid

    required property ZiruzIruzChannelDetailScreen screen

    readonly property bool loaded: grid.screen.phase === 2
    // The width the rows take between the grid's side margins.
    readonly property real rowWidth: grid.width - 2 * OrviaTubeStyle.gridPadding
    readonly property int columns: grid.screen.columnsFor(grid.rowWidth)

    visible: grid.loaded
    clip: true
    leftMargin: OrviaTubeStyle.gridPadding
    rightMargin: OrviaTubeStyle.gridPadding
    cellWidth: grid.rowWidth / Math.max(1, grid.columns)
    cellHeight: (grid.cellWidth - OrviaTubeStyle.gridColumnGap) * OrviaTubeStyle.cellAspect
        + OrviaTubeStyle.gridRowGap
    model: grid.loaded ? grid.screen.videos : null
    boundsBehavior: Flickable.StopAtBounds

    delegate: ZiruzIruzVideoGridItem {
        width: grid.cellWidth
        height: grid.cellHeight
        onTapped: (row) => grid.screen.blocToTapVideo(row)
        onOptionTapped: (row, position) => grid.screen.blocToShowVideoMore(row, position)
    }
}
