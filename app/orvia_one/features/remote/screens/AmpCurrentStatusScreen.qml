pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Remote
import Ui.Kit

// "/remote/amp_setting/status": pictures of the amplifier's switches and knobs, from the state
// the opener handed over and then from one fresh read. Nothing here changes the amplifier.
Item {
    id: root

    required property RemoteScreens remoteScreens
    property string modelCode: ""
    property string ampAddress: ""
    property var ampAllData: null

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property AmpCurrentStatusView view: root.remoteScreens.createAmpCurrentStatusView(
        root, root.modelCode, root.ampAddress, root.ampAllData)
    readonly property ampSettingMetrics metrics: Theme.ampSetting

    // An artwork of fixed design size, scaled down to the width it gets and never enlarged.
    component CroppedArt: Item {
        id: art

        required property real designWidth
        required property real designHeight
        default property alias layers: canvas.data
        readonly property real artScale: AmpSettingMaths.artScale(art.width, art.designWidth)

        implicitWidth: art.designWidth
        implicitHeight: art.designHeight * art.artScale
        height: implicitHeight

        Item {
            id: canvas

            objectName: "ampArtCanvas"
            x: (art.width - art.designWidth * art.artScale) / 2
            width: art.designWidth
            height: art.designHeight

            transform: Scale {
                xScale: art.artScale
                yScale: art.artScale
            }
        }
    }

    // One picture of an artwork: at x, y in design units, turned about its centre.
    component Layer: AppImage {
        fit: Image.Stretch
    }

    component StateCard: Rectangle {
        id: card

        default property alias content: inner.data
        property int borderWidth: 1

        implicitHeight: inner.implicitHeight + 2 * root.metrics.keyValuePadding
        radius: card.borderWidth > 0 ? root.metrics.panelCardRadius : 0
        color: root.metrics.card
        border.color: root.metrics.border
        border.width: card.borderWidth

        Column {
            id: inner

            x: root.metrics.keyValuePadding
            y: root.metrics.keyValuePadding
            width: card.width - 2 * root.metrics.keyValuePadding
        }
    }

    component SwitchBox: CroppedArt {
        id: box

        required property string background
        required property bool isOn

        width: parent ? parent.width : implicitWidth
        designWidth: 306
        designHeight: 150

        Layer { width: 306; height: 150; path: box.background }
        Layer { x: -5; y: 50; width: 44; height: 70; path: box.isOn ? "assets/images/svg/set_on.svg" : "assets/images/svg/set_off.svg" }
    }

    component PhonoBox: CroppedArt {
        id: phono

        required property bool isOn
        required property real bassAngle
        required property real trebleAngle

        width: parent ? parent.width : implicitWidth
        designWidth: 306
        designHeight: 170

        Layer { width: 306; height: 170; path: "assets/images/svg/set_phono.svg" }
        Layer { y: 50; width: 44; height: 70; path: phono.isOn ? "assets/images/svg/set_on.svg" : "assets/images/svg/set_off.svg" }
        Layer { objectName: "ampBassKnob"; x: 75; y: 57; width: 83; height: 83; rotation: phono.bassAngle; path: "assets/images/svg/set_phono_btn.svg" }
        Layer { objectName: "ampTrebleKnob"; x: 185; y: 57; width: 83; height: 83; rotation: phono.trebleAngle; path: "assets/images/svg/set_phono_btn.svg" }
    }

    component ToggleLabelBox: CroppedArt {
        id: toggle

        required property string switchImage
        required property string iconImage
        required property string labelImage

        designWidth: 76
        designHeight: 108

        Layer { x: 30; width: 46; height: 83; path: toggle.switchImage }
        Layer { y: 10; width: 46; height: 54; path: toggle.iconImage }
        Layer { x: 30; y: 54; width: 46; height: 54; path: toggle.labelImage }
    }

    component DefaultPanel: Column {
        id: panel

        readonly property real half: (panel.width - root.metrics.keyValuePadding) / 2

        objectName: "ampDefaultPanel"

        StateCard {
            width: panel.width

            SwitchBox { objectName: "ampPreampSwitch"; background: "assets/images/svg/set_preamp.svg"; isOn: root.view.preampOn }
            SwitchBox { background: "assets/images/svg/set_crossover.svg"; isOn: root.view.tweeterOn }
        }

        Item { width: 1; height: 36 }

        StateCard {
            width: panel.width

            PhonoBox { isOn: root.view.phonoOn; bassAngle: root.view.bassAngle; trebleAngle: root.view.trebleAngle }
        }

        Item { width: 1; height: 16 }

        Row {
            spacing: root.metrics.keyValuePadding

            StateCard {
                width: panel.half

                CroppedArt {
                    width: parent.width
                    designWidth: 306
                    designHeight: 75

                    Layer { x: 112.5; y: 8.5; width: 81; height: 58; path: "assets/images/svg/set_phono_background.svg" }
                    Layer { x: 132.5; y: 32.5; width: 38; height: 17; path: root.view.mmmcImage }
                }
            }

            StateCard {
                width: panel.half

                CroppedArt {
                    width: parent.width
                    designWidth: 306
                    designHeight: 75

                    Layer { x: 127.8; y: 8.5; width: 81; height: 58; path: "assets/images/svg/set_pure.svg" }
                    Layer { x: 94.7; y: 28; width: 86; height: 34; rotation: root.view.pureAngle; path: "assets/images/svg/set_bypure_btn.svg" }
                }
            }
        }

        Item { width: 1; height: 8 }

        Row {
            spacing: root.metrics.keyValuePadding

            StateCard {
                width: panel.half
                borderWidth: 0

                CroppedArt {
                    width: parent.width
                    designWidth: 306
                    designHeight: 150

                    Layer { x: 90.5; y: 46; width: 120; height: 64; path: "assets/images/svg/set_btl_mode1.svg" }
                    Layer { x: 132.5; y: 70; width: 38; height: 17; path: root.view.btlImage }
                }
            }

            StateCard {
                width: panel.half
                borderWidth: 0

                CroppedArt {
                    width: parent.width
                    designWidth: 306
                    designHeight: 150

                    Layer { x: 100.26; y: 16; width: 118; height: 129; path: "assets/images/svg/set_speak.svg" }
                    Layer { objectName: "ampSpeakerKnob"; x: 94.7; y: 79; width: 64; height: 43; rotation: root.view.speakerAngle; path: "assets/images/svg/speaker_btn.svg" }
                }
            }
        }

        Item { width: 1; height: 50 }

        StateCard {
            width: panel.width

            Row {
                width: parent.width

                ToggleLabelBox {
                    width: parent.width / 3
                    switchImage: root.view.dimmerImage
                    iconImage: "assets/images/svg/dimmer_123.svg"
                    labelImage: "assets/images/svg/dimmerLabel.svg"
                }
                ToggleLabelBox {
                    width: parent.width / 3
                    switchImage: root.view.subsonicImage
                    iconImage: "assets/images/svg/ampOnOff.svg"
                    labelImage: "assets/images/svg/subsonicLabel.svg"
                }
                ToggleLabelBox {
                    width: parent.width / 3
                    switchImage: root.view.attenuatorImage
                    iconImage: "assets/images/svg/ampOnOff.svg"
                    labelImage: "assets/images/svg/attenuator.svg"
                }
            }
        }
    }

    component Tb290Panel: StateCard {
        objectName: "ampTb290Panel"

        SwitchBox { objectName: "ampPreampSwitch"; background: "assets/images/svg/set_preamp.svg"; isOn: root.view.preampOn }

        CroppedArt {
            width: parent.width
            designWidth: 306
            designHeight: 150

            Layer { x: 143.1; y: 21; width: 46; height: 83; path: root.view.dimmerImage }
            Layer { x: 112.5; y: 36; width: 46; height: 54; path: "assets/images/svg/dimmer_123.svg" }
            Layer { x: 143.1; y: 81; width: 46; height: 54; path: "assets/images/svg/dimmerLabel.svg" }
        }
    }

    objectName: "ampStatusPage"
    implicitWidth: popup.implicitWidth
    implicitHeight: popup.implicitHeight

    PcAmpSettingPopup {
        id: popup

        anchors.fill: parent
        title: qsTrId("current_status")
        onCloseRequested: root.view.close()

        ContentLoadingCenter {
            anchors.fill: parent
            visible: root.view !== null && root.view.loading && !root.view.hasStatus
        }

        Text {
            objectName: "ampStatusNotConnected"
            anchors.centerIn: parent
            visible: root.view === null || (!root.view.loading && !root.view.hasStatus)
            textFormat: Text.PlainText
            text: qsTrId("amp_setting_not_connected")
            color: root.metrics.valueGrey
            font: TextStyles.regular(root.metrics.keyValueTextSize)
        }

        Flickable {
            id: flick

            objectName: "ampStatusScroll"
            anchors.fill: parent
            visible: root.view !== null && root.view.hasStatus
            contentWidth: width
            contentHeight: panelLoader.height + 2 * root.metrics.cardSide
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Loader {
                id: panelLoader

                x: (flick.width - width) / 2
                y: root.metrics.cardSide
                width: Math.min(root.metrics.panelMaxWidth, flick.width - 2 * root.metrics.cardSide)
                height: item ? item.implicitHeight : 0
                active: flick.visible
                sourceComponent: root.view && root.view.isTb290 ? tb290 : full
            }
        }
    }

    Component {
        id: full

        DefaultPanel {}
    }

    Component {
        id: tb290

        Tb290Panel {}
    }
}
