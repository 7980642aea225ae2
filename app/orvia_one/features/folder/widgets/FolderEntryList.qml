pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// The USB browser's list body: one 68 px row per entry with its picture (the playing mark
// over a file's), the name (gold while current) and the add-favourite or more button; a gold
// spinner while a further page loads.
FastScrollable {
    id: root

    required property FolderUsbBrowsingView view

    objectName: "folderEntryList"
    flickable: list

    ListView {
        id: list

        objectName: "folderEntryListView"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.view.entries
        onContentYChanged: root.view.onEndReached()

        bottomMargin: root.view.loadingMore ? FolderStyle.spinnerRow : 0

        delegate: OrviaInkWell {
            id: row

            required property int index
            required property string name
            required property bool isDir
            required property int fileIndex
            required property string thumbnail
            required property bool current
            required property bool playing

            accessibleName: row.name
            objectName: row.isDir ? "folderEntryFolderRow" : "folderEntryFileRow"
            width: list.width
            height: FolderStyle.rowHeight
            onTap: root.view.tap(row.index)

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: FolderStyle.divider
            }

            Item {
                id: leading

                x: FolderStyle.sideInset
                anchors.verticalCenter: parent.verticalCenter
                width: FolderStyle.listThumb
                height: FolderStyle.listThumb

                OrviaNetworkImage {
                    anchors.fill: parent
                    visible: !row.isDir || row.thumbnail.length > 0
                    url: row.thumbnail
                    radius: FolderStyle.thumbRadius
                }

                AppImage {
                    anchors.centerIn: parent
                    visible: row.isDir && row.thumbnail.length === 0
                    width: FolderStyle.listFolderIcon
                    height: FolderStyle.listFolderIcon
                    path: "assets/images/png/usb_ico.png"
                }

                FolderPlayingMark {
                    anchors.fill: parent
                    visible: row.current
                    playing: row.playing
                    size: FolderStyle.listIndicator
                }
            }

            KitText {
                anchors.left: leading.right
                anchors.leftMargin: FolderStyle.iconGap
                anchors.right: trailing.left
                anchors.rightMargin: FolderStyle.labelGap
                anchors.verticalCenter: parent.verticalCenter
                text: row.name
                textFormat: Text.PlainText
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                color: row.current ? CardTheme.gold : "white"
                font: TextStyles.regular(FolderStyle.labelSize)
            }

            Item {
                id: trailing

                anchors.right: parent.right
                anchors.rightMargin: FolderStyle.endInset
                anchors.verticalCenter: parent.verticalCenter
                width: childrenRect.width
                height: childrenRect.height

                FavoriteAddButton {
                    visible: row.isDir
                    overlay: false
                    onTapped: root.view.addFavorite(row.index)
                }

                FileMoreButton {
                    visible: !row.isDir && root.view.musicOrVideo && row.fileIndex >= 0
                    onOpened: position => root.view.openMore(row.index, position.x, position.y)
                }
            }
        }
    }

    // Below the last row while a further page loads (outside the list: a footer component
    // of a list may fail to load in this Qt).
    OrviaLoadingIndicator {
        objectName: "folderEntryMoreSpinner"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: (FolderStyle.spinnerRow - FolderStyle.spinner) / 2
        visible: root.view.loadingMore
        size: FolderStyle.spinner
    }
}
