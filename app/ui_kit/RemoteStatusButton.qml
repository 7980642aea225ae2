pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The remote-control button with a dot for the device's health (`healthStatus` and `wifiOff`
// as the device health state reports them). The owner opens the remote on tap.
OrviaIconButton {
    id: root

    property string healthStatus: "unknown"
    property bool wifiOff: false

    iconPath: "assets/images/png/icon_remote.png"
    tooltip: qsTrId("connection_title")

    Rectangle {
        objectName: "healthDot"
        x: root.padding + root.iconSize - width + ControlTheme.remoteDotOverhang
        y: root.padding - ControlTheme.remoteDotOverhang
        width: ControlTheme.remoteDotSize
        height: ControlTheme.remoteDotSize
        radius: width / 2
        color: RemoteStatusDot.color(root.healthStatus, root.wifiOff)
        border.width: 1
        border.color: Theme.background
    }
}
