pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Folder

// One entry of an SMB level in grid mode. A folder is its cover (a grey square with the
// storage icon without one) with the add-share button on it, then its name in two lines at
// most. A file is a content card with hover actions whose tap and play both play from it, with
// its action button on the card and, while it is the streamer's current file, the playing mark
// over its picture (which lets every pointer event through to the card).
Item {
    id: root

    required property SmbBrowsingView view
    required property int row
    required property string name
    required property bool isDir
    required property string thumbnail
    required property bool current
    required property bool playing
    required property contentItemFace face

    objectName: root.isDir ? "smbFolderCell" : "smbFileCell"

    OrviaInkWell {
        anchors.fill: parent
        visible: root.isDir
        accessibleName: root.name
        onTap: root.view.tap(root.row)

        Rectangle {
            id: cover

            width: parent.width
            height: parent.width
            radius: FolderStyle.thumbRadius
            color: Theme.divider

            OrviaNetworkImage {
                anchors.fill: parent
                visible: root.thumbnail.length > 0
                url: root.isDir ? root.thumbnail : ""
                radius: FolderStyle.thumbRadius
            }

            AppImage {
                anchors.centerIn: parent
                visible: root.thumbnail.length === 0
                width: FolderStyle.gridFolderIcon
                height: FolderStyle.gridFolderIcon
                path: "assets/images/png/folder_ico_chip.png" // a shared folder: the folder mark
            }

            AddShareButton {
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: FolderStyle.favInset
                overlay: true
                onTap: root.view.addShare(root.row)
            }
        }

        KitText {
            anchors.top: cover.bottom
            anchors.topMargin: FolderStyle.lineGap
            width: parent.width
            text: root.name
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            elide: Text.ElideRight
            maximumLineCount: 2
            color: Theme.textPrimary
            font: TextStyles.semiBold(FolderStyle.labelSize)
        }
    }

    ContentItemCard {
        visible: !root.isDir
        face: root.face
        size: root.width
        showSubtitle: false
        hoverActions: true
        cardHoverActions: root.view.cardHoverActions
        customPlay: true
        hoverBackgroundTap: true
        onTapped: root.view.tap(root.row)
        onPlayRequested: root.view.tap(root.row)

        SmbFileMoreButton {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            view: root.view
            row: root.row
        }
    }

    FolderPlayingMark {
        objectName: "smbPlayingMark"
        width: root.width
        height: root.width
        visible: !root.isDir && root.current
        playing: root.playing
        size: FolderStyle.gridIndicator
    }
}
