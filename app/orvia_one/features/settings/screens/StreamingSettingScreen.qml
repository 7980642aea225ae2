pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Settings

// The streamer's network receivers, each with its switch, and the Spotify Connect page.
SettingsScaffold {
    id: root

    required property SettingsScreens settingsScreens
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property StreamingSettingView view: root.settingsScreens.createStreamingSetting(root)

    objectName: "streamingSettingScreen"
    titleKey: "streaming"
    body: Item {
        ContentLoadingCenter {
            visible: root.view.loading
            size: DevicePaneStyle.loadingSize
        }

        SettingsPaneList {
            anchors.fill: parent
            visible: !root.view.loading

            SettingsMenuGroup {
                width: parent.width

                SettingsMenuItem {
                    objectName: "dlnaRow"
                    title: "DLNA"
                    tappable: true
                    trailing: SettingsToggleImage {
                        on: root.view.dlnaOn
                    }
                    onTapped: root.view.tapReceiver(StreamingSettingView.Dlna)
                }

                SettingsMenuItem {
                    objectName: "airplayRow"
                    title: "AirPlay2 Campatible"
                    tappable: true
                    trailing: SettingsToggleImage {
                        on: root.view.airplayOn
                    }
                    onTapped: root.view.tapReceiver(StreamingSettingView.Airplay)
                }

                SettingsMenuItem {
                    objectName: "qobuzConnectRow"
                    title: "Qobuz Connect"
                    tappable: true
                    trailing: SettingsToggleImage {
                        on: root.view.qobuzConnectOn
                    }
                    onTapped: root.view.tapReceiver(StreamingSettingView.QobuzConnect)
                }

                SettingsMenuItem {
                    objectName: "spotifyRow"
                    title: "Spotify"
                    tappable: true
                    trailing: SettingsToggleImage {
                        on: root.view.spotifyOn
                    }
                    onTapped: root.view.tapReceiver(StreamingSettingView.Spotify)
                }

                SettingsMenuItem {
                    objectName: "spotifyLinkRow"
                    title: "Spotify"
                    showArrow: true
                    tappable: true
                    onTapped: root.view.openSpotifyLink()
                }
            }
        }
    }
}
