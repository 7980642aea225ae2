pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Remote
import Ui.Kit

// The streamer's power keys in a column (standby, reboot, power off) beside its navigation
// keys two by two (back, home, display, clock).
Row {
    id: root

    required property RemoteControlScreenState screen
    readonly property remoteMetrics metrics: Theme.remote

    objectName: "remotePowerNavPad"
    spacing: root.metrics.tileGap

    Column {
        spacing: root.metrics.tileGap

        PCRemoteTile {
            objectName: "remoteStandby"
            iconPath: "assets/images/png/remote_standby.png"
            label: qsTrId("remote_standby")
            onTap: root.screen.standby()
        }
        PCRemoteTile {
            objectName: "remoteReboot"
            iconPath: "assets/images/png/remote_boot.png"
            label: qsTrId("remote_reboot")
            onTap: root.screen.reboot()
        }
        PCRemoteTile {
            objectName: "remotePowerOff"
            iconPath: "assets/images/png/remote_pow.png"
            label: qsTrId("remote_power_off")
            onTap: root.screen.powerOff()
        }
    }

    Flow {
        width: root.metrics.navBoxWidth
        height: root.metrics.navBoxHeight
        spacing: root.metrics.tileGap

        PCRemoteTile {
            objectName: "remoteBack"
            height: root.metrics.navTileHeight
            iconPath: "assets/images/png/remote_back.png"
            label: qsTrId("remote_back")
            onTap: root.screen.back()
        }
        PCRemoteTile {
            objectName: "remoteHome"
            height: root.metrics.navTileHeight
            iconPath: "assets/images/png/remote_home.png"
            label: qsTrId("remote_home")
            onTap: root.screen.home()
        }
        PCRemoteTile {
            objectName: "remoteLcd"
            height: root.metrics.navTileHeight
            iconPath: "assets/images/png/remote_lcd.png"
            label: qsTrId("remote_lcd")
            onTap: root.screen.screenOnOff()
        }
        PCRemoteTile {
            objectName: "remoteClock"
            height: root.metrics.navTileHeight
            iconPath: "assets/images/png/remote_clock.png"
            label: qsTrId("remote_clock")
            onTap: root.screen.clock()
        }
    }
}
