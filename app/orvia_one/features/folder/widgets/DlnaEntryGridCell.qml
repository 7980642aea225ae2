pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Folder

// One entry of a DLNA level in grid mode. A container is its square picture (a grey square
// with the storage icon without one) and its title in two lines at most; containers carry no
// favourite button. An item is a content card with hover actions whose tap and play both play
// it, and a playable item carries its action button on the card. Tiles carry no playing mark.
Item {
    id: root

    required property DlnaBrowserView view
    required property int row
    required property string title
    required property bool isContainer
    required property bool playable
    required property string thumbnail
    required property contentItemFace face

    objectName: root.isContainer ? "dlnaFolderCell" : "dlnaItemCell"

    OrviaInkWell {
        anchors.fill: parent
        visible: root.isContainer
        accessibleName: root.title
        onTap: root.view.tap(root.row)

        Rectangle {
            id: cover

            width: parent.width
            height: parent.width
            radius: FolderStyle.thumbRadius
            color: FolderStyle.folderTile

            OrviaNetworkImage {
                anchors.fill: parent
                visible: root.thumbnail.length > 0
                url: root.thumbnail
                radius: FolderStyle.thumbRadius
            }

            AppImage {
                anchors.centerIn: parent
                visible: root.thumbnail.length === 0
                width: FolderStyle.gridFolderIcon
                height: FolderStyle.gridFolderIcon
                path: "assets/images/png/folder_ico_chip.png" // a network folder: the folder mark
            }
        }

        KitText {
            anchors.top: cover.bottom
            anchors.topMargin: FolderStyle.lineGap
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
            font: TextStyles.regular(FolderStyle.nameSize)
        }
    }

    ContentItemCard {
        visible: !root.isContainer
        face: root.face
        size: root.width
        showSubtitle: false
        hoverActions: true
        cardHoverActions: root.view.cardHoverActions
        customPlay: true
        hoverBackgroundTap: true
        onTapped: root.view.tap(root.row)
        onPlayRequested: root.view.tap(root.row)

        DlnaFileMoreButton {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            visible: root.playable
            view: root.view
            row: root.row
        }
    }
}
