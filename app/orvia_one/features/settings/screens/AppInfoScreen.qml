pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Settings

// The versions of the app and the streamer, the licences, and the developer options once
// developer mode is unlocked (ten quick taps on the app version and the password).
SettingsScaffold {
    id: root

    required property SettingsScreens settingsScreens
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property AppInfoView view: root.settingsScreens.createAppInfo(root)

    objectName: "appInfoScreen"
    titleKey: "setting_app_info"
    body: SettingsPaneList {
        SettingsMenuGroup {
            width: parent.width

            SettingsMenuItem {
                objectName: "appVersionRow"
                title: qsTrId("app_version")
                value: root.view.appVersion
                valueColor: SettingsStyle.selectedEntry
                tappable: root.view.tapTarget !== null
                onTapped: root.view.tapTarget.blocToTap()
            }

            SettingsMenuItem {
                objectName: "deviceVersionRow"
                title: qsTrId("device_version")
                value: root.view.deviceVersion
                valueColor: SettingsStyle.selectedEntry
            }

            SettingsMenuItem {
                objectName: "openSourceRow"
                title: qsTrId("open_source")
                showArrow: true
                tappable: true
                onTapped: root.view.blocToOpenLicences()
            }
        }

        Column {
            objectName: "developerOptions"
            width: parent.width
            visible: root.view.developerUnlocked

            KitText {
                x: SettingsStyle.headingSide
                topPadding: SettingsStyle.headingTop
                bottomPadding: SettingsStyle.headingBottom
                width: parent.width - 2 * SettingsStyle.headingSide
                text: qsTrId("developer_options")
                font: TextStyles.bold(SettingsStyle.headingSize)
            }

            SettingsMenuGroup {
                width: parent.width

                SettingsMenuItem {
                    objectName: "networkLogRow"
                    title: qsTrId("network_log")
                    tappable: true
                    onTapped: root.view.blocToOpenNetworkLog()
                }

                SettingsMenuItem {
                    objectName: "developerModeOffRow"
                    title: qsTrId("developer_mode_off")
                    tappable: true
                    onTapped: root.view.blocToLockDeveloperMode()
                }
            }
        }
    }

    DeveloperModePasswordDialog {
        prompt: root.view.tapTarget ? root.view.tapTarget.prompt : null
        view: root.view
    }
}
