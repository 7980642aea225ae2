pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Settings

// The settings tab: the sidebar of the fourteen sections and, beside it, the pane of the one
// selected, in a settings scope so that each pane draws as a pane and not as a page.
Rectangle {
    id: root

    required property SettingsScreens settingsScreens
    required property int pageKey
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""

    readonly property PcSettingsScreen controller: root.settingsScreens.createSettingsScreen(
        root, root.pageKey)

    objectName: "settingsScreen"
    color: SettingsStyle.pageBackground

    SettingsEmbedScope {
        anchors.fill: parent

        RowLayout {
            anchors.fill: parent
            spacing: 0

            PcSettingsSidebar {
                Layout.fillHeight: true
                Layout.preferredWidth: SettingsStyle.sidebarWidth
                controller: root.controller
            }

            PcSettingsPanel {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: SettingsStyle.panelMargin
                Layout.rightMargin: SettingsStyle.panelMargin
                controller: root.controller
            }
        }
    }
}
