pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// A network share registered on the streamer: its "smb://" path (two lines at most), its
// media-scan line once both counts are known, and the delete button. A tap elsewhere opens it.
OrviaInkWell {
    id: root

    required property string label
    required property string detail

    signal remove()

    objectName: "networkShareRow"
    implicitHeight: Math.max(FolderStyle.iconSize, texts.implicitHeight) + 2 * FolderStyle.sideInset
    accessibleName: root.label

    AppImage {
        id: icon

        x: FolderStyle.sideInset
        anchors.verticalCenter: parent.verticalCenter
        width: FolderStyle.iconSize
        height: FolderStyle.iconSize
        path: "assets/images/png/folder_ico_share.png"
    }

    Column {
        id: texts

        anchors.left: icon.right
        anchors.leftMargin: FolderStyle.iconGap
        anchors.right: remove.left
        anchors.rightMargin: FolderStyle.labelGap
        anchors.verticalCenter: parent.verticalCenter
        spacing: FolderStyle.lineGap

        KitText {
            objectName: "networkSharePath"
            width: texts.width
            text: root.label
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            elide: Text.ElideRight
            maximumLineCount: 2
            font: TextStyles.regular(FolderStyle.smallText)
        }

        KitText {
            objectName: "networkShareCounts"
            width: texts.width
            visible: root.detail.length > 0
            text: root.detail
            textFormat: Text.PlainText
            color: Theme.textSecondary
            font: TextStyles.regular(FolderStyle.smallText)
        }
    }

    OrviaInkWell {
        id: remove

        objectName: "networkShareDelete"
        anchors.right: parent.right
        anchors.rightMargin: FolderStyle.endInset
        anchors.verticalCenter: parent.verticalCenter
        width: deleteLabel.implicitWidth + FolderStyle.sideInset
        height: FolderStyle.deleteHeight
        borderRadius: FolderStyle.deleteRadius
        accessibleName: deleteLabel.text
        onTap: root.remove()

        KitText {
            id: deleteLabel

            anchors.centerIn: parent
            text: qsTrId("delete")
            font: TextStyles.regular(FolderStyle.smallText)
        }
    }
}
