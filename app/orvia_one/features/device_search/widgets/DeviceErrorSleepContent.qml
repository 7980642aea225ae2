pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSearch

// The streamer is in standby: wake it, or pick another.
Column {
    id: root

    required property DeviceErrorScreenController controller

    readonly property deviceErrorMetrics errorMetrics: Theme.deviceError

    spacing: root.errorMetrics.gap

    DeviceErrorNameHeader {
        controller: root.controller
    }

    DeviceErrorMessage {
        imagePath: "assets/images/png/error_power.png"
        title: qsTrId("power_standby_title")
        subtitle: qsTrId("power_standby_sub_title")
    }

    Column {
        width: parent.width
        spacing: root.errorMetrics.smallGap

        DeviceErrorButton {
            objectName: "wakeButton"
            primary: true
            text: qsTrId("power_on_btn")
            onClicked: root.controller.wake()
        }

        DeviceErrorButton {
            objectName: "changeDeviceButton"
            text: qsTrId("setting_device_change")
            onClicked: root.controller.goToSearch()
        }
    }
}
