pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Settings

// Another streamer registered to the member: its model, picture, id and removal.
Rectangle {
    id: root

    required property string orviaId
    required property string productName
    required property string imageType
    required property string shortId

    signal removeRequested(string orviaId)

    objectName: "registeredDeviceCard"
    implicitWidth: DevicePaneStyle.registeredCardWidth
    implicitHeight: DevicePaneStyle.cardHeight
    radius: DevicePaneStyle.cardRadius
    color: DevicePaneStyle.cardBackground

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: DevicePaneStyle.cardPadding
        spacing: DevicePaneStyle.lineGap

        KitText {
            objectName: "registeredDeviceName"
            Layout.fillWidth: true
            text: root.productName
            font: TextStyles.bold(DevicePaneStyle.nameSize)
        }

        DeviceImage {
            Layout.fillWidth: true
            Layout.fillHeight: true
            type: root.imageType
        }

        KitText {
            objectName: "registeredDeviceId"
            text: "Device ID : " + root.shortId
            color: DevicePaneStyle.quietText
            font: TextStyles.regular(DevicePaneStyle.smallTextSize)
        }

        DevicePaneButton {
            objectName: "removeRegisteredDevice"
            label: qsTrId("remove_member_device")
            backgroundColor: Theme.brand
            onTap: root.removeRequested(root.orviaId)
        }
    }
}
