pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Remote
import Ui.Kit

// The desktop remote's layout: the banner and the streamer's and the amplifier's cards on the
// left; the power and navigation keys, the volume cards and the tiles on the right. Narrow, the
// right column goes under the left one. What each control does is the screen's.
Item {
    id: root

    required property RemoteControlScreenState screen
    property bool narrow: false
    readonly property remoteMetrics metrics: Theme.remote

    implicitWidth: root.narrow ? Math.max(left.implicitWidth, right.implicitWidth)
                               : root.metrics.leftColumnWidth + root.metrics.columnGap
                                 + root.metrics.rightColumnWidth
    implicitHeight: root.narrow ? left.implicitHeight + root.metrics.columnGap + right.implicitHeight
                                : Math.max(left.implicitHeight, right.implicitHeight)

    Column {
        id: left

        objectName: "remoteLeftColumn"
        width: root.narrow ? root.width : root.metrics.leftColumnWidth

        RemoteVersionBanner {
            width: parent.width
            text: root.screen ? root.screen.versionText : ""
            ampLinked: root.screen !== null && root.screen.ampLinked
        }

        Item {
            width: 1
            height: root.metrics.bannerCardGap
        }

        RemoteConnectionCard {
            objectName: "remoteStreamerCard"
            width: parent.width
            title: qsTrId("orviaone_connect")
            onGear: root.screen.connectDevice()

            RemoteDeviceSummary {
                width: parent.width
                type: root.screen ? root.screen.deviceType : ""
                model: root.screen ? root.screen.deviceVersion : ""
                name: root.screen ? root.screen.deviceName : ""
                firstLine: root.screen ? root.screen.deviceType : ""
                secondLine: root.screen ? root.screen.deviceOsLine : ""
                address: root.screen ? root.screen.deviceAddress : ""
            }
        }

        Item {
            width: 1
            height: root.metrics.cardsGap
        }

        RemoteConnectionCard {
            objectName: "remoteAmpCard"
            width: parent.width
            title: qsTrId("amp_connect")
            onGear: root.screen.connectAmp()

            RemoteDeviceSummary {
                width: parent.width
                visible: root.screen !== null && root.screen.ampLinked
                type: root.screen ? root.screen.ampModel : ""
                model: root.screen ? root.screen.ampModel : ""
                name: root.screen ? root.screen.ampTitle : ""
                firstLine: root.screen ? root.screen.ampModel : ""
                address: root.screen ? root.screen.ampAddress : ""
            }

            KitText {
                objectName: "ampPowerOffStatus"
                visible: root.screen === null || !root.screen.ampLinked
                width: parent.width
                topPadding: root.metrics.cardTopGap
                bottomPadding: root.metrics.cardBottomGap
                horizontalAlignment: Text.AlignHCenter
                text: qsTrId("amp_power_off_status")
                color: Theme.remoteLightText
                font: TextStyles.regular(root.metrics.modelSize)
                wrapMode: Text.Wrap
                maximumLineCount: 3
            }
        }
    }

    Column {
        id: right

        objectName: "remoteRightColumn"
        x: root.narrow ? 0 : root.metrics.leftColumnWidth + root.metrics.columnGap
        y: root.narrow ? left.height + root.metrics.columnGap : 0
        width: root.narrow ? root.width : root.metrics.rightColumnWidth
        spacing: root.metrics.sectionGap

        PCRemotePowerNavPad {
            screen: root.screen
        }

        Column {
            width: parent.width

            RemoteVolumeCard {
                objectName: "streamerVolumeCard"
                width: parent.width
                title: root.screen ? root.screen.streamerVolumeTitle : ""
                volume: root.screen ? root.screen.streamerVolume : 0
                maxVolume: 99
                volumeLabel: root.screen ? String(root.screen.streamerVolume) : ""
                muted: root.screen !== null && root.screen.streamerMuted
                selected: root.screen !== null && root.screen.streamerSelected
                enabledForDrag: root.screen === null || root.screen.streamerVolumeEnabled
                direct: root.screen !== null && root.screen.streamerVolumeDirect
                hasSelect: root.screen !== null && root.screen.ampLinked
                dragIntervalMs: 100
                commitIntervalMs: -1
                onSelectRequested: root.screen.selectStreamerVolume()
                onVolumeRequested: value => root.screen.setStreamerVolume(value)
                onMuteRequested: root.screen.toggleStreamerMute()
                onUpPressed: root.screen.pressStreamerVolume(1)
                onDownPressed: root.screen.pressStreamerVolume(-1)
                onButtonReleased: root.screen.releaseStreamerVolume()
            }

            RemoteVolumeCard {
                objectName: "ampVolumeCard"
                width: parent.width
                visible: root.screen !== null && root.screen.ampLinked
                title: root.screen ? root.screen.ampModel : ""
                volume: root.screen ? root.screen.ampVolume : 0
                maxVolume: root.screen ? root.screen.ampMaxVolume : 99
                volumeLabel: root.screen ? root.screen.ampVolumeLabel : ""
                muted: root.screen !== null && root.screen.ampMuted
                selected: root.screen !== null && root.screen.ampSelected
                enabledForDrag: true
                direct: false
                hasSelect: true
                dragIntervalMs: 100
                commitIntervalMs: 800
                onSelectRequested: root.screen.selectAmpVolume()
                onVolumeRequested: value => root.screen.setAmpVolume(value)
                onMuteRequested: root.screen.toggleAmpMute()
                onUpPressed: root.screen.pressAmpVolume(1)
                onDownPressed: root.screen.pressAmpVolume(-1)
                onButtonReleased: root.screen.releaseAmpVolume()
            }
        }

        PCRemoteTileRow {
            objectName: "remoteTileRow"

            PCRemoteTile {
                objectName: "remoteIoSetting"
                iconPath: "assets/images/png/remote_exte.png"
                label: qsTrId("remote_io_setting")
                onTap: root.screen.openIoSetting()
            }
            PCRemoteTile {
                objectName: "remoteVuMode"
                iconPath: "assets/images/png/remote_uv.png"
                label: qsTrId("remote_vu_mode")
                onTap: root.screen.openVuMode()
            }
            PCRemoteTile {
                objectName: "remoteTimer"
                iconPath: "assets/images/png/remote_time.png"
                label: qsTrId("remote_timer")
                subLabel: root.screen ? root.screen.sleepSubLabel : ""
                onTap: root.screen.openTimer()
            }
        }

        PCRemoteTileRow {
            objectName: "remoteAmpTileRow"
            visible: root.screen !== null && root.screen.ampLinked

            PCRemoteTile {
                objectName: "remoteAmpPower"
                iconPath: "assets/images/png/remote_standby.png"
                label: qsTrId("remote_amp_power")
                dot: root.screen !== null && root.screen.ampPowerDot
                onTap: root.screen.toggleAmpPower()
            }
            PCRemoteTile {
                objectName: "remoteAmpSetting"
                iconPath: "assets/images/png/remote_standby_set.png"
                label: qsTrId("setting")
                onTap: root.screen.openAmpSetting()
            }
            PCRemoteTile {
                objectName: "remoteAmpInput"
                iconPath: "assets/images/png/remote_source.png"
                label: root.screen ? root.screen.ampInputLabel : ""
                onTap: root.screen.openAmpInput()
            }
        }
    }
}
