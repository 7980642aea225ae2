pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Queue
import Orvia.Shared

// The play-queue tab: type tabs, the toolbar of the mode, the queue with the playing row marked
// and kept in view, the recommended tracks below it, and sort mode's cancel and apply bar. A
// view over its QueueBloc; every rule is QueueTabController's, and a sort-mode drag's are
// ReorderListDrag's. `player` and `toast` may be null (the queue then shows nothing playing,
// and replies show no toast). The player screen hosts it with the QueueBloc the composition
// root makes for that screen (AppDependencies::createQueueBloc()).
Item {
    id: root

    required property QueueBloc bloc
    property AbstractPlayerBloc player: null
    property ToastBloc toast: null
    // Where the delete confirmation opens; null deletes unasked.
    property DialogService dialogs: null
    property list<string> menuCodes
    property int scrollToCurrentToken: 0

    readonly property bool editMode: root.bloc.editMode
    readonly property bool sortMode: root.bloc.sortMode

    QueueTabController {
        id: tab
        bloc: root.bloc
        player: root.player
        dialogs: root.dialogs
        toast: root.toast
        list: list
        menuCodes: root.menuCodes
        scrollToCurrentToken: root.scrollToCurrentToken
    }

    // A sort-mode drag of a row: kept over the visible rows, scrolling the list while held
    // at its top or bottom edge, dropped once at release.
    ReorderListDrag {
        id: reorder
        list: list
        rowCount: root.sortMode ? list.count : 0
        onDropped: (from, to) => tab.reorderSort(from, to)
    }

    // The dragged row's handle: its picture only.
    Component {
        id: draggedHandle
        QueueSortHandle {}
    }

    ContentListSkeleton {
        objectName: "queueSkeleton"
        anchors.fill: parent
        visible: !root.bloc.loaded
        sideInset: QueueStyle.rowLeftPadding
        count: QueueStyle.skeletonRowCount
        leadingSize: QueueStyle.skeletonLeadingSize
    }

    EmptyStateMessage {
        objectName: "queueEmpty"
        anchors.fill: parent
        visible: root.bloc.loaded && (tab.queueEmpty || (tab.shownCount === 0 && !tab.recommendOn))
        message: qsTrId("queue_empty")
    }

    Column {
        id: head
        visible: root.bloc.loaded && !tab.queueEmpty
        width: parent.width

        QueueTypeTabBar {
            objectName: "queueTypeTabs"
            width: parent.width
            height: QueueStyle.barHeight
            model: tab.tabs
            labels: tab.tabLabels
            selected: tab.effectiveType
            onTypeSelected: type => tab.selectType(type)
        }

        // Normal and sort mode: the count, and the sort and edit buttons outside sort mode.
        Item {
            objectName: "queueToolbar"
            visible: !root.editMode
            width: parent.width
            height: QueueStyle.barHeight
            KitText {
                objectName: "queueCount"
                anchors.left: parent.left
                anchors.leftMargin: QueueStyle.rowLeftPadding
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("queue_count").arg(tab.shownCount).arg(tab.capacity)
                color: QueueStyle.subtleText
                font.pixelSize: QueueStyle.countTextSize
            }
            Row {
                anchors.right: parent.right
                anchors.rightMargin: QueueStyle.rowLeftPadding
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.sortMode
                spacing: QueueStyle.barGap
                OrviaIconButton {
                    objectName: "queueSortButton"
                    iconPath: "assets/images/png/MusicSort.png"
                    accessibleName: qsTrId("music_sorting")
                    onTap: tab.enterSort()
                }
                QueueEditHeaderButton {
                    objectName: "queueEditButton"
                    label: qsTrId("queue_edit")
                    onTapped: tab.toggleEdit()
                }
            }
        }

        // Edit mode: the actions on the selection, then select-all and done.
        Column {
            objectName: "queueEditToolbar"
            visible: root.editMode
            width: parent.width
            Row {
                anchors.right: parent.right
                anchors.rightMargin: QueueStyle.rowLeftPadding
                QueueEditHeaderButton {
                    objectName: "queueDeleteButton"
                    icon: "assets/images/png/delete.png"
                    label: qsTrId("queue_delete")
                    active: root.bloc.selectedCount > 0
                    onTapped: tab.deleteSelected().then(tab, key => tab.tell(key))
                }
            }
            Item {
                width: parent.width
                height: QueueStyle.barHeight
                OrviaTapArea {
                    anchors.left: parent.left
                    anchors.leftMargin: QueueStyle.rowLeftPadding
                    anchors.verticalCenter: parent.verticalCenter
                    width: selectAll.implicitWidth
                    height: selectAll.implicitHeight
                    accessibleName: qsTrId("queue_select_all")
                    checkable: true
                    checked: tab.allSelected
                    onTap: tab.toggleSelectAll()
                    Row {
                        id: selectAll
                        spacing: QueueStyle.barGap
                        OrviaCheckboxIcon {
                            objectName: "queueSelectAll"
                            isChecked: tab.allSelected
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        KitText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTrId("queue_select_all")
                        }
                    }
                }
                QueueEditHeaderButton {
                    objectName: "queueDoneButton"
                    anchors.right: parent.right
                    anchors.rightMargin: QueueStyle.rowLeftPadding
                    anchors.verticalCenter: parent.verticalCenter
                    label: qsTrId("done")
                    onTapped: tab.toggleEdit()
                }
            }
        }
    }

    FastScrollable {
        id: area
        visible: head.visible && !(tab.shownCount === 0 && !tab.recommendOn)
        anchors.top: head.bottom
        anchors.bottom: bottomBar.top
        width: parent.width
        flickable: list
        // The queue's thumb stays in view: the list is long and often jumped about.
        autoHide: false
        thumbEnabled: !root.sortMode

        QueueListParts {
            id: list

            objectName: "queueList"
            anchors.fill: parent
            bloc: root.bloc
            tab: tab
            reorder: reorder
        }

        ReorderDragLayer {
            id: dragLayer
            anchors.fill: list
            visible: root.sortMode
            drag: reorder
            handleWidth: QueueStyle.dragHandleWidth
            handleRightMargin: QueueStyle.sortRowRightPadding
            handlesEnabled: root.sortMode
            draggedName: "queueDraggedRow"
            handlesName: "queueDragHandles"
            clipDragged: true

            QueueTile {
                width: parent.width
                face: tab.rowFace(reorder.row)
                current: reorder.row === tab.scrollRow
                isPlayingNow: tab.playing && current
                dimOnHover: false
                rightPadding: QueueStyle.sortRowRightPadding
                trailing: draggedHandle
            }
        }

        PullRefreshIndicator {
            id: pull
            objectName: "queuePullRefresh"
            anchors.top: parent.top
            width: parent.width
            flickable: list
            pullEnabled: tab.pullRefreshEnabled
            onRefreshRequested: tab.refresh().then(pull, () => pull.controller.finish())
        }

        MoveToCurrentButton {
            objectName: "queueMoveToCurrent"
            visible: tab.moveButtonLayer
            anchors.top: parent.top
            anchors.topMargin: QueueStyle.moveButtonTop
            width: parent.width
            opacity: root.bloc.showMoveButton ? 1 : 0
            enabled: root.bloc.showMoveButton
            Behavior on opacity { NumberAnimation { duration: QueueStyle.fadeMs } }
            onTapped: tab.moveToCurrent()
        }
    }

    QueueBottomActionBar {
        id: bottomBar
        objectName: "queueSortBar"
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.sortMode
        height: visible ? implicitHeight : 0
        leftLabel: qsTrId("cancel")
        rightLabel: qsTrId("apply")
        onLeftTapped: tab.exitSort(false)
        onRightTapped: tab.exitSort(true).then(tab, key => tab.tell(key))
    }
}
