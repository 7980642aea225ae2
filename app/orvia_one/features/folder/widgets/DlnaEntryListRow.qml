pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// One entry of a DLNA level in list mode: the item's picture (marked while it plays) or the
// container's picture or storage icon, the title in one line (gold while current), a chevron
// for a container and the action button for a playable item.
OrviaInkWell {
    id: root

    required property DlnaBrowserView view
    required property int row
    required property string title
    required property bool isContainer
    required property bool playable
    required property string thumbnail
    required property bool current
    required property bool playing

    objectName: root.isContainer ? "dlnaFolderRow" : "dlnaItemRow"
    implicitHeight: FolderStyle.rowHeight
    accessibleName: root.title
    onTap: root.view.tap(root.row)

    Item {
        id: leading

        x: FolderStyle.sideInset
        anchors.verticalCenter: parent.verticalCenter
        width: FolderStyle.listThumb
        height: FolderStyle.listThumb

        OrviaNetworkImage {
            anchors.fill: parent
            visible: !root.isContainer || root.thumbnail.length > 0
            url: root.thumbnail
            radius: FolderStyle.thumbRadius
        }

        AppImage {
            anchors.centerIn: parent
            visible: root.isContainer && root.thumbnail.length === 0
            width: FolderStyle.iconSize
            height: FolderStyle.iconSize
            path: "assets/images/png/folder_ico_chip.png" // a network folder: the folder mark
        }

        FolderPlayingMark {
            objectName: "dlnaPlayingMark"
            anchors.fill: parent
            visible: root.current
            playing: root.playing
            size: FolderStyle.listIndicator
        }
    }

    KitText {
        objectName: "dlnaEntryTitle"
        anchors.left: leading.right
        anchors.leftMargin: FolderStyle.iconGap
        anchors.right: trailing.left
        anchors.rightMargin: FolderStyle.labelGap
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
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

        AppImage {
            anchors.centerIn: parent
            visible: root.isContainer
            width: FolderStyle.arrowSize
            height: FolderStyle.arrowSize
            rotation: -90
            path: "assets/images/png/arrow_ico3.png"
        }

        DlnaFileMoreButton {
            anchors.centerIn: parent
            visible: root.playable
            view: root.view
            row: root.row
        }
    }
}
