pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// One SMB host of the network: the network icon (white for a saved login, a tap target of its
// own), the name in two lines at most and the arrow; a tap elsewhere logs in.
OrviaInkWell {
    id: root

    required property string name
    required property bool saved

    signal iconTapped()

    objectName: "smbHostRow"
    implicitHeight: Math.max(FolderStyle.iconSize, label.implicitHeight) + 2 * FolderStyle.sideInset
    accessibleName: root.name

    OrviaInkWell {
        id: icon

        objectName: "smbHostIcon"
        x: FolderStyle.sideInset
        anchors.verticalCenter: parent.verticalCenter
        width: FolderStyle.iconSize
        height: FolderStyle.iconSize
        circular: true
        accessibleName: root.name
        onTap: root.iconTapped()

        AppImage {
            objectName: root.saved ? "smbHostIconSaved" : "smbHostIconUnsaved"
            anchors.fill: parent
            path: "assets/images/png/folder_ico_network.png"
            opacity: root.saved ? 1 : FolderStyle.unsavedOpacity
        }
    }

    KitText {
        id: label

        objectName: "smbHostName"
        anchors.left: icon.right
        anchors.leftMargin: FolderStyle.iconGap
        anchors.right: arrow.left
        anchors.rightMargin: FolderStyle.labelGap
        anchors.verticalCenter: parent.verticalCenter
        text: root.name
        textFormat: Text.PlainText
        wrapMode: Text.WrapAnywhere
        elide: Text.ElideRight
        maximumLineCount: 2
        font: TextStyles.regular(FolderStyle.labelSize)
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
