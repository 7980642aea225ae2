pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Settings

// The settings of this application: the language, the playing mark, the streamer's automatic
// wake, the cover size, the desktop's media controls and the minimised layouts.
SettingsScaffold {
    id: root

    required property SettingsScreens settingsScreens
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property AppSettingView view: root.settingsScreens.createAppSetting(root)

    objectName: "appSettingScreen"
    titleKey: "app_setting"
    body: SettingsPaneList {
        SettingsMenuGroup {
            width: parent.width

            SettingsMenuItem {
                objectName: "currentLanguageRow"
                title: qsTrId("current_language")
                value: root.view.languageName
                valueColor: SettingsStyle.selectedEntry
                tappable: true
                onTapped: root.view.pickLanguage()
            }

            SettingsMenuItem {
                objectName: "currentPlayTrackShowRow"
                title: qsTrId("current_play_track_show")
                tappable: true
                trailing: SettingsToggleImage {
                    on: root.view.currentPlayTrackShow
                }
                onTapped: root.view.blocToToggleCurrentPlayTrackShow()
            }

            SettingsMenuItem {
                objectName: "autoDeviceWakeRow"
                title: qsTrId("set_device_auto_turn_on")
                tappable: true
                trailing: SettingsToggleImage {
                    on: root.view.autoDeviceWake
                }
                onTapped: root.view.blocToToggleAutoDeviceWake()
            }

            SettingsMenuItem {
                objectName: "musicCoverSizeRow"
                title: qsTrId("music_cover_size_setting")
                value: qsTrId(root.view.coverSizeKey)
                valueColor: SettingsStyle.selectedEntry
                tappable: true
                onTapped: root.view.pickMusicCoverSize()
            }

            SettingsMenuItem {
                objectName: "lockScreenPlaybackControlRow"
                title: qsTrId("lock_screen_playback_control")
                tappable: true
                trailing: SettingsToggleImage {
                    on: root.view.lockScreenPlaybackControl
                }
                onTapped: root.view.blocToToggleLockScreenPlaybackControl()
            }

            SettingsMenuItem {
                objectName: "minimizeHomeRow"
                title: qsTrId("minimize_home")
                tappable: true
                trailing: SettingsToggleImage {
                    on: root.view.minimizeHome
                }
                onTapped: root.view.blocToToggleMinimizeHome()
            }

            SettingsMenuItem {
                objectName: "minimizeLibraryRow"
                title: qsTrId("minimize_library")
                tappable: true
                trailing: SettingsToggleImage {
                    on: root.view.minimizeLibrary
                }
                onTapped: root.view.blocToToggleMinimizeLibrary()
            }
        }
    }
}
