pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// One entry of an SMB level in list mode: the file's picture (marked while it plays) or the
// folder's cover or icon, the name in one line, and the file's action button or the folder's
// add-share button.
OrviaInkWell {
    id: root

    required property SmbBrowsingView view
    required property int row
    required property string name
    required property bool isDir
    required property string thumbnail
    required property bool current
    required property bool playing

    objectName: root.isDir ? "smbFolderRow" : "smbFileRow"
    implicitHeight: FolderStyle.rowHeight
    accessibleName: root.name
    onTap: root.view.tap(root.row)

    Item {
        id: leading

        x: FolderStyle.sideInset
        anchors.verticalCenter: parent.verticalCenter
        width: FolderStyle.listThumb
        height: FolderStyle.listThumb

        OrviaNetworkImage {
            anchors.fill: parent
            visible: !root.isDir || root.thumbnail.length > 0
            url: root.thumbnail
            radius: FolderStyle.thumbRadius
        }

        AppImage {
            anchors.centerIn: parent
            visible: root.isDir && root.thumbnail.length === 0
            width: FolderStyle.iconSize
            height: FolderStyle.iconSize
            path: "assets/images/png/folder_ico_chip.png" // a shared folder: the folder mark
        }

        Rectangle {
            objectName: "smbPlayingMark"
            anchors.fill: parent
            visible: root.current
            radius: FolderStyle.thumbRadius
            color: FolderStyle.scrim

            PlayingIndicator {
                anchors.centerIn: parent
                color: Theme.brand
                size: FolderStyle.listIndicator
                isPlaying: root.playing
            }
        }
    }

    KitText {
        objectName: "smbEntryName"
        anchors.left: leading.right
        anchors.leftMargin: FolderStyle.iconGap
        anchors.right: trailing.left
        anchors.rightMargin: FolderStyle.labelGap
        anchors.verticalCenter: parent.verticalCenter
        text: root.name
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: root.current ? Theme.brand : Theme.textPrimary
        font: TextStyles.regular(FolderStyle.labelSize)
    }

    Item {
        id: trailing

        anchors.right: parent.right
        anchors.rightMargin: FolderStyle.endInset
        anchors.verticalCenter: parent.verticalCenter
        width: FolderStyle.moreSize
        height: FolderStyle.moreSize

        SmbFileMoreButton {
            anchors.centerIn: parent
            visible: !root.isDir
            view: root.view
            row: root.row
        }

        AddShareButton {
            anchors.centerIn: parent
            visible: root.isDir
            onTap: root.view.addShare(root.row)
        }
    }
}
