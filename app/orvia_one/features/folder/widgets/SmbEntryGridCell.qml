pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// One entry of an SMB level in grid mode: the cover (a grey square with the storage icon for a
// folder without one; the file's picture marked while it plays), then the name in two lines at
// most. A folder carries the add-share button on its cover, a file its action button.
OrviaInkWell {
    id: root

    required property SmbBrowsingView view
    required property int row
    required property string name
    required property bool isDir
    required property string thumbnail
    required property bool current
    required property bool playing

    objectName: root.isDir ? "smbFolderCell" : "smbFileCell"
    accessibleName: root.name
    onTap: root.view.tap(root.row)

    Rectangle {
        id: cover

        width: root.width
        height: root.width
        radius: FolderStyle.thumbRadius
        color: Theme.divider

        OrviaNetworkImage {
            anchors.fill: parent
            visible: !root.isDir || root.thumbnail.length > 0
            url: root.thumbnail
            radius: FolderStyle.thumbRadius
        }

        AppImage {
            anchors.centerIn: parent
            visible: root.isDir && root.thumbnail.length === 0
            width: FolderStyle.gridFolderIcon
            height: FolderStyle.gridFolderIcon
            path: "assets/images/png/music_ico_usb.png"
        }

        Rectangle {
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

        AddShareButton {
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: FolderStyle.favInset
            visible: root.isDir
            overlay: true
            onTap: root.view.addShare(root.row)
        }

        SmbFileMoreButton {
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            visible: !root.isDir
            view: root.view
            row: root.row
        }
    }

    KitText {
        anchors.top: cover.bottom
        anchors.topMargin: FolderStyle.lineGap
        width: root.width
        text: root.name
        textFormat: Text.PlainText
        wrapMode: Text.WrapAnywhere
        elide: Text.ElideRight
        maximumLineCount: 2
        color: root.current ? Theme.brand : Theme.textPrimary
        font: TextStyles.semiBold(FolderStyle.labelSize)
    }
}
