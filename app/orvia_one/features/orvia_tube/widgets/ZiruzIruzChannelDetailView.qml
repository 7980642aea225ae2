import QtQuick
import Orvia.Features.OrviaTube
import Ui.Kit

// Unbound: Qt 6.4 does not make a bound file's list header, footer and section components.

// The channel page's body: the app bar, then while loading a spinner, once loaded the banner,
// the picture with the name and the subscribe pill, play all and shuffle, and the videos in a
// grid that asks for the next page at its end.
Rectangle {
    id: root

    required property ZiruzIruzChannelDetailScreen screen

    readonly property bool loaded: root.screen.phase === 2
    readonly property real gridWidth: grid.width - 2 * OrviaTubeStyle.gridPadding
    readonly property int columns: root.screen.columnsFor(root.gridWidth)
    readonly property real cellWidth: root.gridWidth / Math.max(1, root.columns)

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

    GridView {
        id: grid

        objectName: "channelGrid"
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.loaded
        clip: true
        leftMargin: OrviaTubeStyle.gridPadding
        rightMargin: OrviaTubeStyle.gridPadding
        cellWidth: root.cellWidth
        cellHeight: (root.cellWidth - OrviaTubeStyle.gridColumnGap) * OrviaTubeStyle.cellAspect
            + OrviaTubeStyle.gridRowGap
        model: root.loaded ? root.screen.videos : null
        boundsBehavior: Flickable.StopAtBounds

        header: Item {
            width: root.gridWidth
            height: head.height
            // The header grows as its texts lay out: the page stays at its top meanwhile.
            onHeightChanged: if (grid.contentY < 0) grid.positionViewAtBeginning()

            ZiruzIruzChannelHeader {
                id: head

                width: parent.width
                screen: root.screen
            }
        }

        footer: Item {
            width: root.gridWidth
            height: (root.screen.isLoadingMore
                    ? 2 * OrviaTubeStyle.moreSpinnerGap + spinner.height : 0)
                + OrviaTubeStyle.gridBottomSpace

            OrviaLoadingIndicator {
                id: spinner

                objectName: "channelLoadingMore"
                y: OrviaTubeStyle.moreSpinnerGap
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.screen.isLoadingMore
            }
        }

        delegate: ZiruzIruzVideoGridItem {
            width: root.cellWidth
            height: grid.cellHeight
            onTapped: (row) => root.screen.blocToTapVideo(row)
            onOptionTapped: (row, position) => root.screen.blocToShowVideoMore(row, position)
        }
    }

    PaginationEndFill {
        list: grid
        hasMore: root.screen.hasMore
        isLoadingMore: root.screen.isLoadingMore
        itemCount: root.screen.itemCount
        onEndReached: root.screen.blocToLoadMore()
    }
}
