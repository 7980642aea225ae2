pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Settings

// One log file: its tick, its title and size, and its delete button.
OrviaInkWell {
    id: root

    required property NetworkLogFilesView view
    required property string path
    required property string title
    required property string sizeLabel
    required property bool selected

    objectName: "networkLogFileRow"
    implicitHeight: SettingsStyle.fileRowHeight
    accessibleName: root.title
    onTap: root.view.blocToSetSelected(root.path, !root.selected)

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: SettingsStyle.rowBorder
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: SettingsStyle.buttonSide
        anchors.rightMargin: SettingsStyle.buttonSide
        spacing: SettingsStyle.rowGap

        OrviaCheckboxIcon {
            objectName: "networkLogFileCheck"
            isChecked: root.selected
            size: SettingsStyle.checkSize
        }

        Column {
            Layout.fillWidth: true

            KitText {
                objectName: "networkLogFileTitle"
                width: parent.width
                text: root.title
                font: TextStyles.regular(SettingsStyle.rowTitleSize)
            }

            KitText {
                objectName: "networkLogFileSize"
                width: parent.width
                text: root.sizeLabel
                color: SettingsStyle.subtitle
                font: TextStyles.regular(SettingsStyle.subtitleSize)
            }
        }

        OrviaIconButton {
            objectName: "networkLogFileDelete"
            iconPath: "assets/images/png/delete.png"
            iconSize: SettingsStyle.deleteIconSize
            tooltip: qsTrId("delete")
            onTap: root.view.blocToDelete(root.path)
        }
    }
}
