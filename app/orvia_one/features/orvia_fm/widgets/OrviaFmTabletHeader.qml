pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.OrviaFm
import Ui.Kit

// The tablet header: the panel picture (608 : 117) with the frequency and channel row, the
// lamps, the country button and name, and the power column at the right edge.
Item {
    id: root

    required property OrviaFmScreen screen
    readonly property OrviaFmLayout metrics: root.screen.layout
    readonly property real ph: Math.min(root.width * 0.85 * 117 / 608, root.height)
    readonly property real pw: root.ph * 608 / 117

    objectName: "fmTabletHeader"

    Item {
        id: panel

        width: root.pw
        height: root.ph

        AppImage {
            anchors.fill: parent
            path: "assets/images/webp/fm_country_bg.webp"
            fit: Image.Stretch
        }

        Row {
            x: root.pw * 0.04 + root.pw * 0.015
            y: root.ph * 0.1
            width: root.pw * 0.92 - root.pw * 0.03
            height: root.ph * 0.38
            spacing: root.pw * 0.02
            clip: true

            KitText {
                id: frequency

                objectName: "fmFrequency"
                anchors.verticalCenter: parent.verticalCenter
                text: root.screen.frequencyText
                font.pixelSize: root.metrics.headerTextSize
                font.bold: true
                color: Theme.brand
            }

            KitText {
                objectName: "fmChannelTitle"
                anchors.verticalCenter: parent.verticalCenter
                visible: text !== ""
                width: Math.min(implicitWidth, parent.width - frequency.width - parent.spacing)
                text: root.screen.channelTitle
                font.pixelSize: root.metrics.headerTextSize
                color: Theme.textSecondary
            }
        }

        Item {
            x: root.pw * 0.03
            y: root.ph * 0.55
            width: root.pw * 0.36
            height: root.ph * 0.35

            Row {
                anchors.centerIn: parent
                spacing: root.pw * 0.03

                OrviaFmLamp {
                    objectName: "fmStereoLamp"
                    lit: root.screen.stereoLit
                    litPath: "assets/images/png/fm_led_on.png"
                    caption: "STEREO"
                    lampSize: root.metrics.lampSize
                    captionSize: root.metrics.captionSize
                }

                OrviaFmLamp {
                    objectName: "fmTuningLamp"
                    lit: root.screen.tuningLit
                    litPath: "assets/images/png/fm_led_on_t.png"
                    caption: "TUNING"
                    lampSize: root.metrics.lampSize
                    captionSize: root.metrics.captionSize
                }
            }
        }

        OrviaFmImageButton {
            objectName: "fmCountryButton"
            accessibleName: qsTrId("fm_change_country")
            x: root.pw * 0.42
            width: root.pw * 0.12
            height: width * 108 / 223
            y: root.ph * 0.725 - height / 2
            path: "assets/images/png/fm_country_btn.png"
            active: root.screen.powerOn && root.screen.loaded
            onTapped: root.screen.chooseCountry()
        }

        KitText {
            objectName: "fmCountryName"
            x: root.pw * 0.56
            y: root.ph * 0.55
            width: root.pw * 0.4
            height: root.ph * 0.35
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: root.screen.countryText
            font.pixelSize: root.metrics.countryTextSize
            color: Theme.textPrimary
        }
    }

    Column {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: root.width * 0.12

        OrviaFmImageButton {
            objectName: "fmPowerButton"
            width: root.width * 0.12
            height: root.height * 0.4
            path: root.screen.powerOn ? "assets/images/png/orvia_fm_power_on.png"
                                      : "assets/images/png/orvia_fm_power_off.png"
            active: root.screen.loaded
            accessibleName: qsTrId("fm_power")
            onTapped: root.screen.togglePower()
        }

        KitText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "On/Off"
            font.pixelSize: root.metrics.countryTextSize
            color: Theme.textSecondary
        }
    }
}
