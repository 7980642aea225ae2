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
    // The popup frame carries the page's close button.
    readonly property bool closesItself: true

    readonly property AmpCurrentStatusView view: root.remoteScreens.createAmpCurrentStatusView(
        root, root.modelCode, root.ampAddress, root.ampAllData)
    readonly property ampSettingMetrics metrics: Theme.ampSetting

    // An artwork of fixed design size, scaled down to the width it gets and never enlarged.
    component CroppedArt: Item {
        id: art

        required property AmpArtworkModel artwork
        readonly property real artScale: AmpSettingMaths.artScale(art.width, art.artwork.designWidth)

        implicitWidth: art.artwork.designWidth
        implicitHeight: art.artwork.designHeight * art.artScale
        width: parent ? parent.width : implicitWidth
        height: implicitHeight
        clip: true

        Item {
            objectName: "ampArtCanvas"
            x: (art.width - art.artwork.designWidth * art.artScale) / 2
            width: art.artwork.designWidth
            height: art.artwork.designHeight

            transform: Scale {
                xScale: art.artScale
                yScale: art.artScale
            }

            Repeater {
                model: art.artwork

                delegate: AppImage {
                    required property real layerX
                    required property real layerY
                    required property real layerWidth
                    required property real layerHeight
                    required property string image
                    required property real angle

                    x: layerX
                    y: layerY
                    width: layerWidth
                    height: layerHeight
                    rotation: angle
                    fit: Image.Stretch
                    path: image
                }
            }
        }
    }

    component StateCard: Rectangle {
        id: card

        default property alias content: inner.data
        property bool bordered: true

        implicitHeight: inner.implicitHeight + 2 * root.metrics.keyValuePadding
        radius: card.bordered ? root.metrics.panelCardRadius : 0
        color: root.metrics.card
        border.color: root.metrics.border
        border.width: card.bordered ? 1 : 0

        Column {
            id: inner

            x: root.metrics.keyValuePadding
            y: root.metrics.keyValuePadding
            width: card.width - 2 * root.metrics.keyValuePadding
        }
    }

    component Gap: Item {
        width: 1
    }

    component DefaultPanel: Column {
        id: panel

        readonly property real half: (panel.width - root.metrics.keyValuePadding) / 2

        objectName: "ampDefaultPanel"

        StateCard {
            width: panel.width

            CroppedArt { objectName: "ampPreampSwitch"; artwork: root.view.artwork("preamp") }
            CroppedArt { artwork: root.view.artwork("crossover") }
        }

        Gap { height: root.metrics.phonoGap }

        StateCard {
            width: panel.width

            CroppedArt { artwork: root.view.artwork("phono") }
        }

        Gap { height: root.metrics.knobsGap }

        Row {
            spacing: root.metrics.keyValuePadding

            StateCard {
                width: panel.half

                CroppedArt { artwork: root.view.artwork("mmmc") }
            }

            StateCard {
                width: panel.half

                CroppedArt { artwork: root.view.artwork("pure") }
            }
        }

        Gap { height: root.metrics.modeGap }

        Row {
            spacing: root.metrics.keyValuePadding

            StateCard {
                width: panel.half
                bordered: false

                CroppedArt { artwork: root.view.artwork("btl") }
            }

            StateCard {
                width: panel.half
                bordered: false

                CroppedArt { artwork: root.view.artwork("speaker") }
            }
        }

        Gap { height: root.metrics.togglesGap }

        StateCard {
            width: panel.width

            Row {
                id: toggles

                width: parent.width

                CroppedArt { width: toggles.width / 3; artwork: root.view.artwork("dimmer") }
                CroppedArt { width: toggles.width / 3; artwork: root.view.artwork("subsonic") }
                CroppedArt { width: toggles.width / 3; artwork: root.view.artwork("attenuator") }
            }
        }
    }

    component Tb290Panel: StateCard {
        objectName: "ampTb290Panel"

        CroppedArt { objectName: "ampPreampSwitch"; artwork: root.view.artwork("tb290Preamp") }
        CroppedArt { artwork: root.view.artwork("tb290Dimmer") }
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
            size: Theme.busyIndicatorSize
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
            contentHeight: panelColumn.height + 2 * root.metrics.cardSide
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            // The model's panel, one Repeater each (Qt 6.4's Loader would refuse this file's
            // bound components), in a column as high as the panel.
            Column {
                id: panelColumn

                x: (flick.width - width) / 2
                y: root.metrics.cardSide
                width: Math.min(root.metrics.panelMaxWidth, flick.width - 2 * root.metrics.cardSide)

                Repeater {
                    model: flick.visible && !(root.view && root.view.isTb290) ? 1 : 0

                    DefaultPanel {
                        width: panelColumn.width
                    }
                }

                Repeater {
                    model: flick.visible && root.view && root.view.isTb290 ? 1 : 0

                    Tb290Panel {
                        width: panelColumn.width
                    }
                }
            }
        }
    }
}
