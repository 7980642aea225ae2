pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Settings

// The connected streamer: its picture (dimmed, with a notice, when it is not registered to the
// member) and id on the left; its names with their change buttons, address, OS version and,
// when registered, its removal on the right. In a card narrower than its design width the
// picture's half gives way first, down to the least room of the right half; there the buttons
// take at most a third of their column and the names are cut with an ellipsis.
Rectangle {
    id: root

    required property MyDeviceView view

    // The widest a button of the right column is: its design width, or a third of the column.
    readonly property real buttonRoom: Math.min(DevicePaneStyle.buttonWidth, details.width / 3)
    readonly property real halves: root.width - 3 * DevicePaneStyle.cardPadding

    objectName: "connectedDeviceCard"
    implicitWidth: DevicePaneStyle.connectedCardWidth
    implicitHeight: DevicePaneStyle.cardHeight
    radius: DevicePaneStyle.cardRadius
    color: DevicePaneStyle.cardBackground

    RowLayout {
        anchors.fill: parent
        anchors.margins: DevicePaneStyle.cardPadding
        spacing: DevicePaneStyle.cardPadding

        ColumnLayout {
            id: picturePart

            Layout.preferredWidth: Math.min(root.halves / 2,
                                            root.halves - DevicePaneStyle.connectedDetailsMinWidth)
            Layout.maximumWidth: Layout.preferredWidth
            Layout.fillHeight: true
            spacing: DevicePaneStyle.lineGap

            Row {
                id: typeRow

                Layout.fillWidth: true
                spacing: DevicePaneStyle.lineGap

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: DevicePaneStyle.dotSize
                    height: DevicePaneStyle.dotSize
                    radius: DevicePaneStyle.dotSize / 2
                    color: DevicePaneStyle.connectedDot
                }

                KitText {
                    width: typeRow.width - DevicePaneStyle.dotSize - typeRow.spacing
                    text: root.view.deviceType + " " + qsTrId("current_device")
                    font: TextStyles.semiBold(DevicePaneStyle.textSize)
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                DeviceImage {
                    objectName: "connectedDeviceImage"
                    anchors.fill: parent
                    type: root.view.deviceType
                    model: root.view.deviceVersion
                    on: true
                    dimmed: !root.view.registered
                }

                KitText {
                    objectName: "notRegisteredNotice"
                    anchors.centerIn: parent
                    width: parent.width
                    visible: !root.view.registered
                    horizontalAlignment: Text.AlignHCenter
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                    maximumLineCount: undefined // as many lines as it takes
                    elide: Text.ElideNone
                    text: qsTrId("not_reg_device_noti")
                    font: TextStyles.semiBold(DevicePaneStyle.textSize)
                }
            }

            KitText {
                objectName: "connectedDeviceId"
                text: "Device ID : " + root.view.deviceShortId
                color: DevicePaneStyle.quietText
                font: TextStyles.regular(DevicePaneStyle.smallTextSize)
            }
        }

        ColumnLayout {
            id: details

            Layout.fillWidth: true
            Layout.preferredWidth: 0
            Layout.fillHeight: true
            spacing: DevicePaneStyle.lineGap

            // Each name with its "Change" is a group named by what it changes.
            RowLayout {
                Layout.fillWidth: true
                Accessible.role: Accessible.Grouping
                Accessible.name: root.view.orviaName

                KitText {
                    objectName: "connectedDeviceName"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 0
                    text: root.view.orviaName
                    font: TextStyles.bold(DevicePaneStyle.nameSize)
                }

                DevicePaneButton {
                    objectName: "changeDeviceNameButton"
                    Layout.preferredWidth: root.buttonRoom
                    label: qsTrId("change")
                    onTap: root.view.changeDeviceName()
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: DevicePaneStyle.lineGap
                Accessible.role: Accessible.Grouping
                Accessible.name: "Spotify"

                AppImage {
                    Layout.preferredWidth: DevicePaneStyle.iconSize
                    Layout.preferredHeight: DevicePaneStyle.iconSize
                    path: "assets/images/png/spotify_ico.png"
                }

                KitText {
                    text: "Spotify"
                    font: TextStyles.semiBold(DevicePaneStyle.textSize)
                }

                KitText {
                    objectName: "spotifyName"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 0
                    text: root.view.spotifyName
                    color: DevicePaneStyle.quietText
                    font: TextStyles.regular(DevicePaneStyle.textSize)
                }

                DevicePaneButton {
                    objectName: "changeSpotifyNameButton"
                    Layout.preferredWidth: root.buttonRoom
                    label: qsTrId("change")
                    onTap: root.view.changeSpotifyName()
                }
            }

            KitText {
                objectName: "connectedDeviceAddress"
                Layout.fillWidth: true
                text: "ORVIA IP : " + root.view.deviceAddress
                color: DevicePaneStyle.quietText
                font: TextStyles.regular(DevicePaneStyle.textSize)
            }

            KitText {
                Layout.fillWidth: true
                text: "ORVIA OS : " + root.view.deviceVersion
                color: DevicePaneStyle.quietText
                font: TextStyles.regular(DevicePaneStyle.textSize)
            }

            Item {
                Layout.fillHeight: true
            }

            DevicePaneButton {
                objectName: "removeConnectedDevice"
                visible: root.view.registered
                label: qsTrId("remove_member_device")
                backgroundColor: Theme.brand
                onTap: root.view.confirmUnregisterDevice("")
            }
        }
    }
}
