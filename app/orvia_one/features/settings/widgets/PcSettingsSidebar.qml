pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Settings

// The settings tab's sections, one entry each; the selected one on the accent colour.
Rectangle {
    id: root

    required property PcSettingsScreen controller

    color: SettingsStyle.sidebarBackground

    ListView {
        objectName: "settingsSidebar"
        anchors.fill: parent
        topMargin: SettingsStyle.sidebarTop
        bottomMargin: SettingsStyle.sidebarBottom
        spacing: SettingsStyle.sidebarGap
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.controller.sections

        delegate: OrviaInkWell {
            id: entry

            required property int index
            required property string labelKey
            required property string name
            required property bool selected

            objectName: "settingsSidebarEntry"
            width: SettingsStyle.sidebarWidth
            height: SettingsStyle.entryHeight
            surfaceColor: entry.selected ? SettingsStyle.selectedEntry : "transparent"
            accessibleName: label.text
            onTap: root.controller.blocToSelect(entry.index)

            KitText {
                id: label

                x: SettingsStyle.entryInset
                width: entry.width - 2 * SettingsStyle.entryInset
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId(entry.labelKey)
                font: TextStyles.regular(SettingsStyle.entryTextSize)
            }
        }
    }
}
