pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Settings

// My device: the connected streamer, the member's other streamers and their remote-control
// apps, with renames and removals.
SettingsScaffold {
    id: root

    required property SettingsScreens settingsScreens
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property MyDeviceView view: root.settingsScreens.createMyDevice(root)

    objectName: "myDeviceScreen"
    body: Item {
        ContentLoadingCenter {
            objectName: "myDeviceLoading"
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

            KitText {
                x: DevicePaneStyle.sideMargin
                text: qsTrId("member_device")
                font: TextStyles.bold(DevicePaneStyle.sectionTitleSize)
            }

            Item {
                width: parent.width
                height: DevicePaneStyle.sectionGap
            }

            PcScrollRow {
                id: cardRow

                objectName: "myDeviceCardRow"
                width: parent.width
                rowHeight: DevicePaneStyle.cardHeight
                spacing: DevicePaneStyle.cardGap
                gutter: DevicePaneStyle.sideMargin
                model: root.view.cards
                delegate: Item {
                    id: slot

                    required property bool connected
                    required property string orviaId
                    required property string productName
                    required property string imageType
                    required property string shortId

                    // The connected streamer's card is never wider than the row shows.
                    width: slot.connected
                        ? Math.min(DevicePaneStyle.connectedCardWidth,
                                   cardRow.width - 2 * DevicePaneStyle.sideMargin)
                        : DevicePaneStyle.registeredCardWidth
                    implicitWidth: slot.width
                    height: DevicePaneStyle.cardHeight

                    PcConnectedDeviceCard {
                        anchors.fill: parent
                        visible: slot.connected
                        view: root.view
                    }

                    PcRegisteredDeviceCard {
                        anchors.fill: parent
                        visible: !slot.connected
                        orviaId: slot.orviaId
                        productName: slot.productName
                        imageType: slot.imageType
                        shortId: slot.shortId
                        onRemoveRequested: orviaId => root.view.confirmUnregisterDevice(orviaId)
                    }
                }
            }

            Item {
                width: parent.width
                height: DevicePaneStyle.sectionGap * 2
            }

            KitText {
                x: DevicePaneStyle.sideMargin
                text: qsTrId("member_connect_device_header")
                font: TextStyles.bold(DevicePaneStyle.sectionTitleSize)
            }

            Item {
                width: parent.width
                height: DevicePaneStyle.sectionGap
            }

            PcRegisteredRcList {
                x: DevicePaneStyle.sideMargin
                width: parent.width - 2 * DevicePaneStyle.sideMargin
                remotes: root.view.remotes
                onRemoveRequested: rcId => root.view.confirmUnregisterRc(rcId)
            }
        }
    }
}
