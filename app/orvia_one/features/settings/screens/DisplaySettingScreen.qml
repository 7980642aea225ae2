pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Settings

// The streamer's display: brightness, its home-menu editor, the HDMI resolution and the VU
// meter.
SettingsScaffold {
    id: root

    required property SettingsScreens settingsScreens
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property DisplaySettingView view: root.settingsScreens.createDisplaySetting(root)

    objectName: "displaySettingScreen"
    titleKey: "setting_display"
    body: SettingsPaneList {
        SettingsMenuGroup {
            width: parent.width

            SettingsMenuItem {
                objectName: "brightnessRow"
                title: qsTrId("setting_bright")
                showArrow: true
                tappable: true
                onTapped: root.view.openBrightness()
            }

            SettingsMenuItem {
                objectName: "menuEditRow"
                title: qsTrId("menu_edit_title")
                showArrow: true
                tappable: true
                onTapped: root.view.openMenuEdit()
            }

            SettingsMenuItem {
                objectName: "hdmiRow"
                title: qsTrId("remote_hdmi")
                value: root.view.displayInfo
                valueColor: Theme.brand
                tappable: true
                onTapped: root.view.openHdmi()
            }

            SettingsMenuItem {
                objectName: "vuModeRow"
                title: qsTrId("remote_vu_mode")
                showArrow: true
                tappable: true
                onTapped: root.view.openVuMode()
            }
        }
    }
}
