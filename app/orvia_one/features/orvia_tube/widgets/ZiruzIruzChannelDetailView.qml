pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.OrviaTube
import Ui.Kit

// The channel page's body, under the shell's back control: while loading a spinner, once
// loaded the banner, the picture with the name and the subscribe pill, play all and shuffle,
// and the videos in a grid that asks for the next page at its end.
Rectangle {
    id: root

    required property ZiruzIruzChannelDetailScreen screen

    color: "black"

    // A channel that cannot be shown, on a page that had nowhere to go back to.
    EmptyStateMessage {
        objectName: "channelError"
        anchors.centerIn: parent
        width: parent.width - 2 * OrviaTubeStyle.gridPadding
        visible: root.screen.errorText !== ""
        message: qsTrId(root.screen.errorText)
    }

    OrviaLoadingIndicator {
        objectName: "channelLoading"
        anchors.centerIn: parent
        visible: root.screen.phase === 0 || root.screen.phase === 1
    }

    ZiruzIruzChannelGridParts {
        id: grid

        objectName: "channelGrid"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: parent.width
        screen: root.screen
    }

    PaginationEndFill {
        list: grid
        hasMore: root.screen.hasMore
        isLoadingMore: root.screen.isLoadingMore
        itemCount: root.screen.itemCount
        onEndReached: root.screen.blocToLoadMore()
    }
}
