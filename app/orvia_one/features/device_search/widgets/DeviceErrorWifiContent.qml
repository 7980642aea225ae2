pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSearch

// This computer is off the network: the way to its Wi-Fi settings.
Column {
    id: root

    required property DeviceErrorScreenController controller

    readonly property deviceErrorMetrics errorMetrics: Theme.deviceError

    spacing: root.errorMetrics.gap

    DeviceErrorNameHeader {
        controller: root.controller
    }

    DeviceErrorMessage {
        imagePath: "assets/images/png/error_wifi.png"
        title: qsTrId("wifi_con_title")
        subtitle: qsTrId("wifi_con_sub_title")
    }

    DeviceErrorButton {
        objectName: "wifiSettingsButton"
        primary: true
        text: qsTrId("wifi_con_setting_btn")
        onClicked: root.controller.openWifiSettings()
    }
}
