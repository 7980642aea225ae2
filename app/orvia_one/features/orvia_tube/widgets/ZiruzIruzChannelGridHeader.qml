pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.OrviaTube

// The block above the channel's videos: the channel's header, as wide as the rows. It reaches
// the screen through the grid it heads.
Item {
    id: root

    readonly property ZiruzIruzChannelGrid grid: GridView.view as ZiruzIruzChannelGrid

    width: root.grid.rowWidth
    height: head.height
    // The header grows as its texts lay out: the page stays at its top meanwhile.
    onHeightChanged: if (root.grid.contentY < 0) root.grid.positionViewAtBeginning()

    ZiruzIruzChannelHeader {
        id: head

        width: root.width
        screen: root.grid.screen
    }
}
