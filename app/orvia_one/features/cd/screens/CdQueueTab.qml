pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Features.Cd
import Orvia.Shared
import Ui.Kit

// The player screen's queue pane while the streamer plays a CD: the disc's tracks as queue
// rows, the current one marked. It reads the disc on its first frame and whenever the player's
// track changes (the controller sees to that), and jumps back to the current row each time
// the tab is selected again.
Item {
    id: root

    required property CdViewController controller
    // Changes each time the queue tab is selected.
    property int scrollToCurrentToken: 0

    readonly property cdMetrics metrics: Theme.cd

    onScrollToCurrentTokenChanged: list.contentY = root.controller.currentRowOffset(list.contentY,
        root.metrics.queueRowHeight, list.contentHeight, list.height)
    Component.onCompleted: Qt.callLater(() => root.controller.bloc.blocToFetch())

    ContentListSkeleton {
        objectName: "cdQueueSkeleton"
        anchors.fill: parent
        visible: root.controller.showSkeleton
        sideInset: root.metrics.gutter
        count: root.metrics.queueSkeletonRowCount
        leadingSize: root.metrics.queueSkeletonLeadingSize
    }

    EmptyStateMessage {
        objectName: "cdQueueEmpty"
        anchors.fill: parent
        visible: !root.controller.showSkeleton && root.controller.noDisc
        message: qsTrId("queue_empty")
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: !root.controller.showSkeleton && !root.controller.noDisc

        Row {
            Layout.leftMargin: root.metrics.gutter
            Layout.preferredHeight: root.metrics.queueHeaderHeight
            spacing: root.metrics.queueHeaderGap

            KitText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("tab_cd")
                font: TextStyles.semiBold(root.metrics.bodySize)
                color: Theme.brand
            }
            AppImage {
                anchors.verticalCenter: parent.verticalCenter
                width: root.metrics.headerIconSize
                height: root.metrics.headerIconSize
                path: "assets/images/png/queue_play_ico.png"
            }
        }

        FastScrollable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            flickable: list

            ListView {
                id: list

                objectName: "cdQueueList"
                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.DragOverBounds
                model: root.controller.queueModel

                delegate: QueueTile {
                    id: row

                    required property int index
                    required property bool isCurrent
                    required face

                    width: ListView.view.width
                    current: row.isCurrent
                    isPlayingNow: root.controller.playingNow
                    showDivider: row.index < list.count - 1
                    tappable: true
                    onTapped: root.controller.blocToPlayRow(row.index)
                }
            }

            PullRefreshIndicator {
                id: pull

                objectName: "cdQueuePullRefresh"
                anchors.top: parent.top
                width: parent.width
                flickable: list
                onRefreshRequested: root.controller.bloc.blocToRefresh().then(pull, () => pull.controller.finish())
            }
        }
    }
}
