pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// One source of the folder tab: a USB storage, the network or DLNA servers; the icon, the
// label in one line and the arrow, the whole row tappable.
OrviaInkWell {
    id: root

    required property string kind
    required property string label

    objectName: "folderSourceRow"
    implicitHeight: FolderStyle.rowHeight
    accessibleName: root.label

    AppImage {
        id: icon

        x: FolderStyle.sideInset
        anchors.verticalCenter: parent.verticalCenter
        width: FolderStyle.iconSize
        height: FolderStyle.iconSize
        path: root.kind === "usb" ? "assets/images/png/music_ico_usb.png"
            : root.kind === "dlna" ? "assets/images/png/dlna_ico1.png"
            : "assets/images/png/folder_ico_network.png"
    }

    KitText {
        objectName: "folderSourceLabel"
        anchors.left: icon.right
        anchors.leftMargin: FolderStyle.iconGap
        anchors.right: arrow.left
        anchors.rightMargin: FolderStyle.labelGap
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: TextStyles.medium(FolderStyle.labelSize)
    }

    AppImage {
        id: arrow

        anchors.right: parent.right
        anchors.rightMargin: FolderStyle.endInset
        anchors.verticalCenter: parent.verticalCenter
        width: FolderStyle.arrowSize
        height: FolderStyle.arrowSize
        path: "assets/images/png/arrow_ico1_pc.png"
    }
}
