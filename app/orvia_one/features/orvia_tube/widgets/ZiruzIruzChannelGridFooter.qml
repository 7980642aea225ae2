pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.OrviaTube
import Ui.Kit

// The block below the channel's videos: the spinner while the next page loads, then the
// bottom gap. It reaches the screen through the grid, as ZiruzIruzChannelGridHeader does.
Item {
    id: root

    readonly property ZiruzIruzChannelGrid grid: GridView.view as ZiruzIruzChannelGrid

    width: root.grid.rowWidth
    height: (root.grid.screen.isLoadingMore
            ? 2 * OrviaTubeStyle.moreSpinnerGap + spinner.height : 0)
        + OrviaTubeStyle.gridBottomSpace

    OrviaLoadingIndicator {
        id: spinner

        objectName: "channelLoadingMore"
        y: OrviaTubeStyle.moreSpinnerGap
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.grid.screen.isLoadingMore
    }
}
