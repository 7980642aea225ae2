pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvia.Features.Queue
import Orvia.Shared
import Ui.Kit

// The player screen's queue pane while the streamer plays its video queue: the videos, the
// current one marked, unreachable files dimmed; a tap plays a video. Streamers that can delete
// offer an edit mode with selection and delete. The rules live in the controller.
Item {
    id: root

    required property VideoQueueTabController controller
    // Changes each time the queue tab is selected: jump to the current video.
    property int scrollToCurrentToken: 0

    readonly property VideoQueueBloc bloc: root.controller.bloc
    readonly property videoQueueMetrics metrics: Theme.videoQueue

    onScrollToCurrentTokenChanged: root.controller.jumpToCurrent()

    Binding {
        target: root.controller
        property: "list"
        value: list
    }

    ContentListSkeleton {
        objectName: "videoQueueSkeleton"
        anchors.fill: parent
        visible: root.bloc.loading
        sideInset: root.metrics.gutter
        count: QueueStyle.skeletonRowCount
        leadingSize: QueueStyle.skeletonLeadingSize
    }

    EmptyStateMessage {
        objectName: "videoQueueEmpty"
        anchors.fill: parent
        visible: !root.bloc.loading && root.bloc.count === 0
        message: qsTrId("queue_empty")
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: !root.bloc.loading && root.bloc.count > 0

        // Normal mode: the count, and "edit" on streamers that can delete.
        RowLayout {
            objectName: "videoQueueToolbar"
            Layout.fillWidth: true
            Layout.preferredHeight: root.metrics.toolbarHeight
            Layout.leftMargin: root.metrics.gutter
            Layout.rightMargin: root.metrics.gutter
            visible: !root.bloc.editMode

            KitText {
                Layout.fillWidth: true
                text: qsTrId("queue_video_count", root.bloc.count)
                font: TextStyles.medium(root.metrics.titleSize)
            }
            VideoQueueTextButton {
                objectName: "videoQueueEdit"
                visible: root.bloc.canEdit
                label: qsTrId("queue_edit")
                onTapped: root.controller.toggleEdit()
            }
        }

        // Edit mode: delete above; select-all and done below.
        ColumnLayout {
            objectName: "videoQueueEditToolbar"
            Layout.fillWidth: true
            Layout.fillHeight: false
            Layout.leftMargin: root.metrics.gutter
            Layout.rightMargin: root.metrics.gutter
            visible: root.bloc.editMode
            spacing: 0

            QueueEditHeaderButton {
                objectName: "videoQueueDelete"
                Layout.alignment: Qt.AlignRight
                icon: "assets/images/png/delete.png"
                label: qsTrId("queue_delete")
                active: root.bloc.selectedCount > 0
                onTapped: root.controller.blocToConfirmDelete()
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: root.metrics.toolbarHeight

                OrviaInkWell {
                    objectName: "videoQueueSelectAll"
                    Layout.fillWidth: true
                    Layout.preferredHeight: root.metrics.toolbarHeight
                    onTap: root.bloc.blocToToggleSelectAll(root.bloc.count)

                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: root.metrics.gap

                        OrviaCheckboxIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            isChecked: root.bloc.allSelected
                            size: root.metrics.checkboxSize
                        }
                        KitText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTrId("queue_select_all")
                            font: TextStyles.regular(root.metrics.titleSize)
                        }
                    }
                }
                VideoQueueTextButton {
                    objectName: "videoQueueDone"
                    label: qsTrId("done")
                    onTapped: root.controller.toggleEdit()
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            FastScrollable {
                anchors.fill: parent
                flickable: list

                ListView {
                    id: list

                    objectName: "videoQueueList"
                    anchors.fill: parent
                    clip: true
                    boundsBehavior: Flickable.DragOverBounds
                    model: root.bloc.model

                    delegate: Item {
                        id: row

                        required property int index
                        required property bool isSelected
                        required property queueTileFace face
                        required property bool isUnavailable

                        width: ListView.view.width
                        height: tile.height

                        QueueTile {
                            id: tile

                            width: parent.width
                            face: row.index === root.controller.currentRow ? root.controller.currentFace
                                                                           : row.face
                            isUnavailable: row.isUnavailable
                            current: !root.bloc.editMode && row.index === root.controller.currentRow
                            isPlayingNow: !root.bloc.editMode && root.controller.playingNow
                            showDivider: row.index < list.count - 1
                            tappable: true
                            leading: root.bloc.editMode ? checkbox : null
                            onTapped: root.bloc.editMode ? root.bloc.blocToToggleSelection(row.index)
                                                         : root.controller.blocToPlayAt(row.index)
                        }

                        Component {
                            id: checkbox

                            OrviaCheckboxIcon {
                                isChecked: row.isSelected
                                size: root.metrics.checkboxSize
                            }
                        }
                    }
                }
            }

            PullRefreshIndicator {
                id: pull

                objectName: "videoQueuePullRefresh"
                anchors.top: parent.top
                width: parent.width
                flickable: list
                pullEnabled: root.controller.pullRefreshEnabled
                onRefreshRequested: root.controller.refresh().then(pull, () => pull.controller.finish())
            }

            // Back to the current video, while the user has scrolled away from it.
            MoveToCurrentButton {
                objectName: "videoQueueMoveToCurrent"
                anchors.top: parent.top
                width: parent.width
                visible: !root.bloc.editMode && root.controller.currentRow >= 0
                opacity: root.bloc.showMoveButton ? 1 : 0
                enabled: root.bloc.showMoveButton
                onTapped: root.controller.moveToCurrent()

                Behavior on opacity {
                    NumberAnimation {
                        duration: root.metrics.fadeMs
                    }
                }
            }
        }
    }
}
