pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// The media servers found so far: a skeleton until the first one answers, then one row each
// (they appear while the search runs), or "list_empty" once a search found none. Pulling down
// searches again.
Item {
    id: root

    required property DlnaBrowserView view

    objectName: "dlnaServerList"

    ContentListSkeleton {
        objectName: "dlnaServerSkeleton"
        anchors.fill: parent
        visible: root.view.searching && root.view.servers.count === 0
        sideInset: FolderStyle.sideInset
        count: 6
        leadingSize: FolderStyle.iconSize
    }

    ScrollableEmptyView {
        id: empty

        objectName: "dlnaServerEmpty"
        anchors.fill: parent
        visible: root.view.emptyKey.length > 0
        message: root.view.emptyKey.length > 0 ? qsTrId(root.view.emptyKey) : ""
    }

    ListView {
        id: list

        objectName: "dlnaServerRows"
        anchors.fill: parent
        visible: root.view.servers.count > 0
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        model: root.view.servers

        delegate: Column {
            id: slot

            required property int index
            required property string name

            width: list.width

            OrviaInkWell {
                objectName: "dlnaServerRow"
                width: slot.width
                implicitHeight: FolderStyle.rowHeight
                accessibleName: slot.name
                onTap: root.view.selectServer(slot.index)

                AppImage {
                    id: icon

                    x: FolderStyle.sideInset
                    anchors.verticalCenter: parent.verticalCenter
                    width: FolderStyle.iconSize
                    height: FolderStyle.iconSize
                    path: "assets/images/png/dlna_ico1.png"
                }

                KitText {
                    anchors.left: icon.right
                    anchors.leftMargin: FolderStyle.iconGap
                    anchors.right: arrow.left
                    anchors.rightMargin: FolderStyle.labelGap
                    anchors.verticalCenter: parent.verticalCenter
                    text: slot.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Theme.textPrimary
                    font: TextStyles.regular(FolderStyle.labelSize)
                }

                AppImage {
                    id: arrow

                    anchors.right: parent.right
                    anchors.rightMargin: FolderStyle.endInset
                    anchors.verticalCenter: parent.verticalCenter
                    width: FolderStyle.arrowSize
                    height: FolderStyle.arrowSize
                    rotation: -90
                    path: "assets/images/png/arrow_ico3.png"
                }
            }

            Rectangle {
                width: slot.width
                height: 1
                color: Theme.divider
            }
        }
    }

    PullRefreshIndicator {
        id: pull

        width: parent.width
        flickable: list.visible ? list : empty
        onRefreshRequested: root.view.pullToRefresh().then(pull, () => pull.controller.finish())
    }
}
