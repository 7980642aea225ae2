pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Remote
import Ui.Kit

// "/remote/amp_setting": the linked amplifier's settings in their popup frame. Its view, with
// one settings state holder, goes with the page.
Item {
    id: root

    required property RemoteScreens remoteScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0
    // The popup frame carries the page's close button.
    readonly property bool closesItself: true

    readonly property AmpSettingView view: root.remoteScreens.createAmpSettingView(root)
    readonly property ampSettingMetrics metrics: Theme.ampSetting

    objectName: "ampSettingPage"
    implicitWidth: popup.implicitWidth
    implicitHeight: popup.implicitHeight

    // The max output is read fresh once the page is up.
    Component.onCompleted: Qt.callLater(() => { if (root.view) root.view.shown() })

    PcAmpSettingPopup {
        id: popup

        anchors.fill: parent
        title: qsTrId("amp_setting")
        onCloseRequested: root.view.close()

        ContentLoadingCenter {
            size: Theme.busyIndicatorSize
            anchors.fill: parent
            visible: root.view !== null && root.view.loading
        }

        Text {
            objectName: "ampSettingNotConnected"
            anchors.centerIn: parent
            visible: root.view === null || (!root.view.loading && !root.view.connected)
            textFormat: Text.PlainText
            text: qsTrId("amp_setting_not_connected")
            color: root.metrics.valueGrey
            font: TextStyles.regular(root.metrics.keyValueTextSize)
        }

        Flickable {
            id: flick

            objectName: "ampSettingList"
            anchors.fill: parent
            visible: root.view !== null && root.view.connected
            contentWidth: width
            contentHeight: list.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: list

                width: flick.width

                AmpSectionTitle {
                    width: list.width
                    text: qsTrId("view_info")
                }

                AmpSectionCard {
                    width: list.width

                    AmpSettingsMenuItem {
                        objectName: "ampRowFirmware"
                        title: qsTrId("fw_detail_info_title")
                        valueText: root.view ? root.view.fwVersionText : ""
                        valueColor: root.metrics.accent
                        onTap: root.view.openFirmwareDetails()
                    }

                    AmpCardDivider {}

                    AmpSettingsMenuItem {
                        objectName: "ampRowNetwork"
                        title: qsTrId("ip_detail_info_title")
                        valueText: root.view ? root.view.addressText : ""
                        valueColor: root.metrics.accent
                        onTap: root.view.openNetworkDetails()
                    }

                    AmpCardDivider {}

                    AmpSettingsMenuItem {
                        objectName: "ampRowStatus"
                        title: qsTrId("current_status")
                        valueText: qsTrId("amp_setting_details")
                        valueColor: root.metrics.accent
                        onTap: root.view.openCurrentStatus()
                    }
                }

                AmpSectionTitle {
                    width: list.width
                    visible: root.view !== null && root.view.isTb190
                    text: qsTrId("volume_motor_speed_title")
                }

                AmpSectionCard {
                    width: list.width
                    visible: root.view !== null && root.view.isTb190

                    AmpVolSpeedSlider {
                        value: root.view ? root.view.volSpeed : 0
                        onChanged: value => root.view.setVolSpeed(value)
                    }
                }

                AmpSectionTitle {
                    width: list.width
                    text: qsTrId("output_range_title")
                }

                AmpSectionCard {
                    width: list.width

                    AmpMaxOutputSlider {
                        value: root.view ? root.view.maxOutput : 0
                        minDb: root.view ? root.view.minDb : 0
                        maxDb: root.view ? root.view.maxDb : 0
                        onChanged: value => root.view.setMaxOutput(value)
                    }
                }

                AmpSectionTitle {
                    width: list.width
                    text: qsTrId("power_mode_title")
                }

                AmpSectionCard {
                    width: list.width

                    AmpSettingsMenuItem {
                        objectName: "ampRowPowerMode"
                        title: qsTrId("power_mode_title")
                        valueText: root.view ? root.view.powerModeText : ""
                        valueColor: root.metrics.accent
                        onTap: root.view.openPowerMode()
                    }
                }

                AmpSectionTitle {
                    width: list.width
                    visible: root.view !== null && root.view.isTb190
                    text: qsTrId("pure_lock_mode_title")
                }

                AmpSectionCard {
                    width: list.width
                    visible: root.view !== null && root.view.isTb190

                    AmpSettingsMenuItem {
                        objectName: "ampRowPureLock"
                        title: qsTrId("pure_lock_mode_title")
                        valueText: root.view ? root.view.pureLockText : ""
                        valueColor: root.metrics.accent
                        onTap: root.view.openPureLock()
                    }
                }

                AmpSectionTitle {
                    width: list.width
                    text: qsTrId("apo_mode_dialog_title")
                }

                AmpSectionCard {
                    width: list.width

                    AmpSettingsMenuItem {
                        objectName: "ampRowApo"
                        title: qsTrId("apo_mode_dialog_title")
                        valueText: root.view ? root.view.apoText : ""
                        valueColor: root.metrics.accent
                        onTap: root.view.openAutoShutdown()
                    }
                }

                AmpSectionTitle {
                    width: list.width
                    visible: root.view !== null && root.view.isTb190
                    text: qsTrId("func_mode_dialog_title")
                }

                AmpSectionCard {
                    width: list.width
                    visible: root.view !== null && root.view.isTb190

                    AmpSettingsMenuItem {
                        objectName: "ampRowFuncMode"
                        title: qsTrId("func_mode_dialog_title")
                        valueText: root.view ? root.view.funcModeText : ""
                        valueColor: root.metrics.accent
                        onTap: root.view.openFuncMode()
                    }
                }

                AmpSectionTitle {
                    width: list.width
                    text: qsTrId("version_info_title")
                }

                AmpSectionCard {
                    width: list.width

                    AmpSettingsMenuItem {
                        objectName: "ampRowVersion"
                        title: qsTrId("version_info_title")
                        tappable: false
                        valueText: qsTrId("app_market_new_version")
                        valueColor: root.metrics.accent
                        trailing: root.view && root.view.hasFirmwareUpdate ? updateButton : null
                    }
                }

                Item {
                    width: 1
                    height: root.metrics.listEnd
                }
            }
        }
    }

    Component {
        id: updateButton

        OrviaInkWell {
            objectName: "ampUpdateButton"
            implicitWidth: label.implicitWidth + 2 * root.metrics.rowPadding
            implicitHeight: label.implicitHeight + root.metrics.rowPadding
            borderRadius: root.metrics.buttonRadius
            surfaceColor: root.metrics.accent
            fallbackCursor: Qt.PointingHandCursor
            accessibleName: label.text
            onTap: root.view.updateFirmware()

            Text {
                id: label

                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: qsTrId("version_title")
                color: Theme.textPrimary
                font: TextStyles.medium(root.metrics.rowTextSize)
            }
        }
    }
}
