pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Settings

// The volume trim of each input source, previewed at once, with "init" and "apply".
SettingsScaffold {
    id: root

    required property SettingsScreens settingsScreens
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property SourceVolumeView view: root.settingsScreens.createSourceVolume(root)

    objectName: "sourceVolumeScreen"
    titleKey: "source_volume_settings"
    actions: [
        DevicePaneButton {
            objectName: "sourceVolumeInit"
            label: qsTrId("init")
            backgroundColor: DevicePaneStyle.greyButton
            onTap: root.view.confirmReset()
        },
        DevicePaneButton {
            objectName: "sourceVolumeApply"
            label: qsTrId("apply")
            backgroundColor: Theme.brand
            onTap: root.view.confirmApply()
        }
    ]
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
                    objectName: "sourceVolumeSwitch"
                    title: qsTrId("source_volume_settings")
                    tappable: true
                    trailing: SettingsToggleImage {
                        on: root.view.enabled
                    }
                    onTapped: root.view.toggle()
                }

                Repeater {
                    model: root.view.names

                    delegate: SettingsMenuItem {
                        id: row

                        required property int index
                        required property string modelData

                        objectName: "sourceVolumeRow"
                        title: row.modelData
                        trailing: Row {
                            spacing: DevicePaneStyle.lineGap

                            OrviaIconButton {
                                objectName: "sourceVolumeMinus"
                                anchors.verticalCenter: parent.verticalCenter
                                iconPath: "assets/images/png/minus.png"
                                onTap: root.view.minus(row.index)
                            }

                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: DevicePaneStyle.buttonWidth
                                height: DevicePaneStyle.buttonHeight
                                radius: DevicePaneStyle.cardRadius / 2
                                color: "transparent"
                                border.color: DevicePaneStyle.cardBorder

                                KitText {
                                    objectName: "sourceVolumeStep"
                                    anchors.centerIn: parent
                                    text: root.view.stepLabels[row.index] ?? ""
                                    font: TextStyles.regular(DevicePaneStyle.textSize)
                                }
                            }

                            OrviaIconButton {
                                objectName: "sourceVolumePlus"
                                anchors.verticalCenter: parent.verticalCenter
                                iconPath: "assets/images/png/plus.png"
                                onTap: root.view.plus(row.index)
                            }
                        }
                    }
                }
            }
        }
    }
}
