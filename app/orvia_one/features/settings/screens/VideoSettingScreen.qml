pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Settings

// The streamer's video player: its own or VLC.
SettingsScaffold {
    id: root

    required property SettingsScreens settingsScreens
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property VideoSettingView view: root.settingsScreens.createVideoSetting(root)

    objectName: "videoSettingScreen"
    titleKey: "setting_video_option"
    body: Item {
        ContentLoadingCenter {
            visible: root.view.loading
            size: DevicePaneStyle.loadingSize
        }

        LoadFailedView {
            anchors.fill: parent
            visible: !root.view.loading && root.view.failed
            onRetry: root.view.retry()
        }

        SettingsPaneList {
            anchors.fill: parent
            visible: !root.view.loading && !root.view.failed

            SettingsMenuGroup {
                width: parent.width

                SettingsMenuItem {
                    objectName: "vlcRow"
                    title: qsTrId("vlc_player_use_setting")
                    tappable: true
                    trailing: SettingsToggleImage {
                        on: root.view.vlcOn
                    }
                    onTapped: root.view.tapRow()
                }
            }
        }
    }
}
