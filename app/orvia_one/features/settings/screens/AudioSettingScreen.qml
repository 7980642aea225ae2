pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Settings

// The streamer's audio settings: the play type, the equaliser rows of the model and its
// per-source volume.
SettingsScaffold {
    id: root

    required property SettingsScreens settingsScreens
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property AudioSettingView view: root.settingsScreens.createAudioSetting(root)

    objectName: "audioSettingScreen"
    titleKey: "setting_audio_info"
    body: SettingsPaneList {
        SettingsMenuGroup {
            width: parent.width

            MusicPlayTypeRow {
                view: root.view
            }

            SettingsMenuItem {
                objectName: "hwEqualizerRow"
                visible: root.view.showsHardwareEqualizer
                title: qsTrId("equalizer")
                showArrow: true
                tappable: true
                onTapped: root.view.openHardwareEqualizer(false)
            }

            SettingsMenuItem {
                objectName: "hwEqualizerDspRow"
                visible: root.view.showsHardwareEqualizer
                title: qsTrId("hw_eq_dsp")
                showArrow: true
                tappable: true
                onTapped: root.view.openHardwareEqualizer(true)
            }

            SettingsMenuItem {
                objectName: "equalizerRow"
                visible: root.view.showsEqualizer
                title: qsTrId("equalizer")
                showArrow: true
                tappable: true
                onTapped: root.view.openEqualizer()
            }

            SettingsMenuItem {
                objectName: "sourceVolumeRow"
                visible: root.view.showsSourceVolume
                title: qsTrId("source_volume_settings")
                showArrow: true
                tappable: true
                onTapped: root.view.openSourceVolume()
            }
        }
    }
}
