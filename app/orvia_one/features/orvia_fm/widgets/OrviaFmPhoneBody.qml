pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Features.OrviaFm
import Ui.Kit

// The phone and desktop layout of the FM tuner: the top panel, then the dial, the tuning
// wheel and the favourites sharing the rest in the ratio 22 : 16 : 24. The dial's scale
// moves with the wheel; dragging to the right lowers the frequency.
Item {
    id: root

    required property OrviaFmScreen screen
    readonly property OrviaFmLayout metrics: root.screen.layout

    objectName: "fmPhoneBody"

    AppImage {
        anchors.fill: parent
        path: "assets/images/webp/orvia_fm_bg.webp"
        fit: Image.Stretch
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The top panel: country button and name, the lamps, the power button.
        Item {
            objectName: "fmTopPanel"
            Layout.fillWidth: true
            Layout.preferredHeight: root.metrics.topPanelHeight

            AppImage {
                anchors.fill: parent
                path: "assets/images/webp/orvia_fm_country_bg.webp"
                fit: Image.Stretch
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: root.metrics.panelPadding
                anchors.rightMargin: root.metrics.panelPadding
                spacing: root.metrics.panelPadding

                OrviaFmImageButton {
                    objectName: "fmCountryButton"
                    accessibleName: qsTrId("fm_change_country")
                    Layout.preferredHeight: root.metrics.topPanelHeight / 3
                    Layout.preferredWidth: root.metrics.topPanelHeight * 2 / 3
                    path: "assets/images/png/orvia_fm_country_btn.png"
                    active: root.screen.powerOn
                    onTapped: root.screen.chooseCountry()
                }

                KitText {
                    objectName: "fmCountryName"
                    Layout.fillWidth: true
                    text: root.screen.countryText
                    font.pixelSize: root.metrics.textSize
                    color: root.screen.powerOn ? Theme.textPrimary : Theme.textSecondary
                }

                Column {
                    spacing: root.metrics.presetRowGap

                    OrviaFmLamp {
                        objectName: "fmStereoLamp"
                        lit: root.screen.stereoLit
                        litPath: "assets/images/png/fm_led_on.png"
                        caption: "STEREO"
                        lampSize: root.metrics.phoneLampSize
                        captionSize: root.metrics.captionSize
                    }

                    OrviaFmLamp {
                        objectName: "fmTuningLamp"
                        lit: root.screen.tuningLit
                        litPath: "assets/images/png/fm_led_on_t.png"
                        caption: "TUNING"
                        lampSize: root.metrics.phoneLampSize
                        captionSize: root.metrics.captionSize
                    }
                }

                Column {
                    spacing: root.metrics.presetRowGap

                    OrviaFmImageButton {
                        objectName: "fmPowerButton"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: root.metrics.topPanelHeight / 2
                        height: root.metrics.topPanelHeight / 2
                        path: root.screen.powerOn ? "assets/images/png/orvia_fm_power_on.png"
                                                  : "assets/images/png/orvia_fm_power_off.png"
                        active: root.screen.loaded
                        accessibleName: qsTrId("fm_power")
                        onTapped: root.screen.togglePower()
                    }

                    KitText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "On/Off"
                        font.pixelSize: root.metrics.captionSize
                        color: Theme.textSecondary
                    }
                }
            }
        }

        Item {
            id: rest

            readonly property real unit: rest.height / (root.metrics.dialWeight
                                                        + root.metrics.wheelWeight
                                                        + root.metrics.presetWeight)

            Layout.fillWidth: true
            Layout.fillHeight: true

            // The dial: the moving scale behind the fixed needle, the frequency under it.
            Item {
                id: dial

                objectName: "fmDial"
                width: rest.width
                height: rest.unit * root.metrics.dialWeight

                AppImage {
                    anchors.fill: parent
                    path: "assets/images/webp/orvia_fm_fre_info.webp"
                    fit: Image.Stretch
                }

                Item {
                    id: dialWindow

                    objectName: "fmDialWindow"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: root.metrics.panelPadding / 2
                    width: dial.width - 2 * root.metrics.panelPadding
                    height: dial.height * 0.65
                    clip: true

                    AppImage {
                        anchors.fill: parent
                        path: root.screen.powerOn ? "assets/images/png/orvia_fm_fre_on_bg.png"
                                                  : "assets/images/png/orvia_fm_fre_off_bg.png"
                        fit: Image.Stretch
                    }

                    AppImage {
                        objectName: "fmScale"
                        x: dialWindow.width / 2 - root.screen.scaleFraction * 3 * dialWindow.width
                        width: dialWindow.width * 3
                        height: dialWindow.height
                        path: "assets/images/png/orvia_fm_fre.png"
                        fit: Image.Stretch
                    }

                    AppImage {
                        anchors.horizontalCenter: parent.horizontalCenter
                        height: dialWindow.height
                        width: dialWindow.height / 4
                        path: "assets/images/png/orvia_fm_needle.png"
                        fit: Image.Stretch
                    }
                }

                Row {
                    anchors.top: dialWindow.bottom
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, dial.width - 2 * root.metrics.panelPadding)
                    spacing: root.metrics.panelPadding

                    KitText {
                        objectName: "fmFrequency"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.screen.frequencyText
                        font.pixelSize: root.metrics.frequencySize
                        font.bold: true
                        color: root.screen.powerOn ? Theme.brand : Theme.textSecondary
                    }

                    KitText {
                        objectName: "fmChannelTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.screen.powerOn
                        width: Math.min(implicitWidth, dial.width / 2)
                        text: root.screen.channelTitle
                        font.pixelSize: root.metrics.textSize
                        color: Theme.textPrimary
                    }
                }
            }

            // The tuning wheel and its arrows.
            Item {
                id: wheelArea

                y: dial.height
                width: rest.width
                height: rest.unit * root.metrics.wheelWeight

                OrviaFmTickStrip {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.bottom: arrows.top
                    anchors.leftMargin: root.metrics.panelPadding
                    anchors.rightMargin: root.metrics.panelPadding
                    wheel: root.screen.wheel
                    interactive: root.screen.powerOn
                    topInset: root.metrics.stripTopInset
                }

                OrviaFmArrowBar {
                    id: arrows

                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: root.metrics.tuneBarHeight
                    screen: root.screen
                }
            }

            // The favourites: three by two, and the help icon.
            Rectangle {
                id: presetBox

                objectName: "fmPresetBox"
                x: root.metrics.panelPadding
                y: wheelArea.y + wheelArea.height + root.metrics.presetRowGap
                width: rest.width - 2 * root.metrics.panelPadding
                height: rest.height - presetBox.y - root.metrics.panelPadding
                color: "transparent"
                border.color: Theme.divider
                border.width: root.metrics.borderWidth
                radius: root.metrics.borderRadius

                Grid {
                    id: grid

                    anchors.fill: parent
                    anchors.margins: root.metrics.presetRowGap
                    columns: 3
                    columnSpacing: root.metrics.presetColumnGap
                    rowSpacing: root.metrics.presetRowGap

                    Repeater {
                        model: root.screen.presets

                        OrviaFmPresetButton {
                            width: (grid.width - 2 * root.metrics.presetColumnGap) / 3
                            height: (grid.height - root.metrics.presetRowGap) / 2
                            screen: root.screen
                            imageSize: Math.min(height / 2, root.metrics.phoneFavouriteSize * 2)
                            labelSize: root.metrics.textSize
                        }
                    }
                }

                OrviaFmImageButton {
                    objectName: "fmHelpButton"
                    accessibleName: qsTrId("help_title")
                    anchors.top: parent.top
                    anchors.right: parent.right
                    width: root.metrics.refreshIconSize
                    height: root.metrics.refreshIconSize
                    path: "assets/images/png/help_icon.png"
                    onTapped: root.screen.showHelp()
                }
            }
        }
    }
}
