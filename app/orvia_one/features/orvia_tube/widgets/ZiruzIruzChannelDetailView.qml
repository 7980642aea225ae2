pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.OrviaTube
import Ui.Kit

// The channel page's body: the app bar, then while loading a spinner, once loaded the banner,
// the picture with the name and the subscribe pill, play all and shuffle, and the videos in a
// grid that asks for the next page at its end.
Rectangle {
    id: root

    required property ZiruzIruzChannelDetailScreen screen

    color: "black"

    Item {
        id: appBar

        width: parent.width
        height: OrviaTubeStyle.appBarHeight

        OrviaIconButton {
            objectName: "channelBack"
            anchors.left: parent.left
            anchors.leftMargin: OrviaTubeStyle.backInset
            anchors.verticalCenter: parent.verticalCenter
            iconPath: "assets/images/png/arrow_ico3.png"
            tooltip: qsTrId("keyboard_back")
            onTap: root.screen.blocToBack()
        }
    }

    OrviaLoadingIndicator {
        objectName: "channelLoading"
        anchors.centerIn: parent
        visible: root.screen.phase === 0 || root.screen.phase === 1
    }

    ZiruzIruzChannelGridParts {
        id: grid

        objectName: "channelGrid"
        anchors.top: appBar.bottom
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
