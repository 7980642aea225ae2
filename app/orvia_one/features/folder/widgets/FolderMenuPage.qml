pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// The folder tab's source list: the USB storages, the network, DLNA servers (unless the page
// is network-only), the registered shares, then the add button; always scrollable, so that
// pull-to-refresh works on a short list.
Item {
    id: root

    required property FolderView view

    objectName: "folderMenuPage"

    Flickable {
        id: list

        objectName: "folderSourceList"
        anchors.fill: parent
        clip: true
        // A short list still moves, so that it can be pulled to refresh.
        contentHeight: Math.max(column.height, list.height + 1)
        boundsBehavior: Flickable.DragOverBounds

        Column {
            id: column

            width: list.width

            Repeater {
                model: root.view.sources

                delegate: Item {
                    id: slot

                    required property int index
                    required property string kind
                    required property string label
                    required property string detail

                    width: column.width
                    height: slot.kind === "share" ? share.implicitHeight : source.implicitHeight

                    FolderSourceRow {
                        id: source

                        anchors.fill: parent
                        visible: slot.kind !== "share"
                        kind: slot.kind
                        label: slot.label
                        onTap: root.view.openSource(slot.index)
                    }

                    NetworkShareRow {
                        id: share

                        anchors.fill: parent
                        visible: slot.kind === "share"
                        label: slot.label
                        detail: slot.detail
                        onTap: root.view.openSource(slot.index)
                        onRemove: root.view.deleteShare(slot.index)
                    }
                }
            }

            Item {
                width: column.width
                height: FolderStyle.footerHeight

                OrviaActionButton {
                    objectName: "folderAddShare"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: FolderStyle.addTop
                    width: FolderStyle.addWidth
                    radius: FolderStyle.addRadius
                    iconPath: "assets/images/png/folder_ico_add.png"
                    iconWidth: FolderStyle.addIconWidth
                    label: qsTrId("network_add")
                    onTap: root.view.addShare()
                }
            }
        }
    }

    FastScrollable {
        anchors.fill: list
        flickable: list
    }

    PullRefreshIndicator {
        id: pull

        width: parent.width
        flickable: list
        onRefreshRequested: root.view.pullToRefresh().then(() => pull.controller.finish())
    }
}
