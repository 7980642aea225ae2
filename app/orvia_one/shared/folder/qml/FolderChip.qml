pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// A chip of the favourite bar: a pill with an optional folder mark and the label; gold when
// selected.
OrviaInkWell {
    id: root

    required property string label
    required property bool selected
    property string iconPath: ""

    objectName: "folderChip"
    implicitWidth: content.implicitWidth + 2 * FavoriteFolderStyle.chipPadding
    implicitHeight: FavoriteFolderStyle.chipHeight
    borderRadius: height / 2
    accessibleName: root.label

    Rectangle {
        anchors.fill: parent
        z: -4
        radius: height / 2
        color: root.selected ? FavoriteFolderStyle.chipSelected : FavoriteFolderStyle.chipFill
        border.width: FavoriteFolderStyle.dividerHeight
        border.color: root.selected ? FavoriteFolderStyle.chipSelected : FavoriteFolderStyle.chipBorder
    }

    Row {
        id: content

        anchors.centerIn: parent
        spacing: FavoriteFolderStyle.checkGap

        AppImage {
            visible: root.iconPath.length > 0
            anchors.verticalCenter: parent.verticalCenter
            width: FavoriteFolderStyle.chipIcon
            height: FavoriteFolderStyle.chipIcon
            path: root.iconPath
        }

        KitText {
            objectName: "folderChipLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: root.selected ? "white" : Theme.textSecondary
            font: TextStyles.semiBold(FavoriteFolderStyle.rowTextSize)
        }
    }
}
