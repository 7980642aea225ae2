pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Settings

// The brightness of the streamer's screen and of its always-on display.
SettingsScaffold {
    id: root

    required property SettingsScreens settingsScreens
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property BrightnessSettingView view: root.settingsScreens.createBrightnessSetting(root)

    objectName: "brightnessSettingScreen"
    titleKey: "setting_bright"
    body: Item {
        ContentLoadingCenter {
            visible: root.view.loading
            size: DevicePaneStyle.loadingSize
        }

        SettingsPaneList {
            anchors.fill: parent
            visible: !root.view.loading

            Item {
                width: parent.width
                height: DevicePaneStyle.sectionGap
            }

            BrightnessSliderSection {
                objectName: "screenBrightness"
                x: DevicePaneStyle.sideMargin
                width: parent.width - 2 * DevicePaneStyle.sideMargin
                title: qsTrId("setting_bright")
                imagePath: "assets/images/png/icon_b_bright.png"
                value: root.view.brightness
                position: root.view.brightnessPosition
                onMoved: position => root.view.moveScreen(position)
            }

            Item {
                width: parent.width
                height: DevicePaneStyle.sectionGap * 2
            }

            BrightnessSliderSection {
                objectName: "aodBrightness"
                x: DevicePaneStyle.sideMargin
                width: parent.width - 2 * DevicePaneStyle.sideMargin
                title: qsTrId("aod_brightness")
                imagePath: "assets/images/png/icon_b_aod.png"
                value: root.view.aodBrightness
                position: root.view.aodPosition
                onMoved: position => root.view.moveAod(position)
            }
        }
    }
}
