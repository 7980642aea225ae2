pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Folder

// The USB browser's grid body: equal columns as the music grids count them, a folder as its
// picture (or the USB mark) and name with the add-favourite button on top, a file as a content
// card with its more button and, while it is the streamer's current file, the playing mark
// over its picture (which lets every pointer event through to the card).
FastScrollable {
    id: root

    required property FolderUsbBrowsingView view

    objectName: "folderEntryGrid"
    flickable: cells.view

    EqualColumnGridView {
        id: cells

        anchors.fill: parent
        columns: root.view.columns(root.Window.width)
        leftPadding: FolderStyle.sideInset
        rightPadding: FolderStyle.sideInset
        crossAxisSpacing: FolderStyle.gridColumnGap
        mainAxisSpacing: FolderStyle.gridRowGap
        rowExtent: cells.columnWidth + FolderStyle.gridTextHeight
        model: root.view.entries

        Connections {
            target: cells.view

            function onContentYChanged() {
                root.view.onEndReached()
            }
        }

        delegate: Item {
            id: tile

            required property int index
            required property string name
            required property bool isDir
            required property int fileIndex
            required property string thumbnail
            required property bool current
            required property bool playing
            required property contentItemFace face

            objectName: tile.isDir ? "folderEntryFolderTile" : "folderEntryFileTile"
            width: cells.columnWidth
            height: cells.rowHeight

            OrviaInkWell {
                id: folderCard

                visible: tile.isDir
                anchors.fill: parent
                accessibleName: tile.name
                onTap: root.view.tap(tile.index)

                Rectangle {
                    id: folderThumb

                    width: parent.width
                    height: parent.width
                    radius: FolderStyle.thumbRadius
                    color: FolderStyle.folderTile

                    OrviaNetworkImage {
                        anchors.fill: parent
                        visible: tile.thumbnail.length > 0
                        url: tile.isDir ? tile.thumbnail : ""
                        radius: FolderStyle.thumbRadius
                    }

                    AppImage {
                        anchors.centerIn: parent
                        visible: tile.thumbnail.length === 0
                        width: FolderStyle.gridFolderIcon
                        height: FolderStyle.gridFolderIcon
                        path: "assets/images/png/usb_ico.png"
                    }
                }

                KitText {
                    anchors.top: folderThumb.bottom
                    anchors.topMargin: FolderStyle.lineGap
                    width: parent.width
                    text: tile.name
                    textFormat: Text.PlainText
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    font: TextStyles.regular(FolderStyle.nameSize)
                }

                FavoriteAddButton {
                    anchors.top: parent.top
                    anchors.topMargin: FolderStyle.favInset
                    anchors.right: parent.right
                    anchors.rightMargin: FolderStyle.favInset
                    overlay: true
                    onTapped: root.view.addFavorite(tile.index)
                }
            }

            ContentItemCard {
                visible: !tile.isDir
                face: tile.face
                size: tile.width
                showSubtitle: false
                hoverActions: true
                cardHoverActions: root.view.cardHoverActions
                customPlay: true
                hoverBackgroundTap: true
                onTapped: root.view.tap(tile.index)
                onPlayRequested: root.view.tap(tile.index)

                FileMoreButton {
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    visible: root.view.musicOrVideo && tile.fileIndex >= 0
                    onOpened: position => root.view.openMore(tile.index, position.x, position.y)
                }
            }

            FolderPlayingMark {
                width: tile.width
                height: tile.width
                visible: !tile.isDir && tile.current
                playing: tile.playing
                size: FolderStyle.gridIndicator
            }
        }
    }
}
