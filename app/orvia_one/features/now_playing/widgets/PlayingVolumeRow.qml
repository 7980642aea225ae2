pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Ui.Kit
import Orvia.Features.NowPlaying

// The horizontal volume row: "-" hold button, volume icon, slider, value, "+" hold button.
// The slider reports its moves and its release with its top edge in the window (for the value
// pill); when the row is not enabled the slider does not move, while the buttons still work.
Item {
    id: root

    required property real value
    required property real maximum
    required property string label
    property bool sliderEnabled: true

    signal moved(real value, real sliderTop)
    signal released(real value, real sliderTop)
    signal subPressed()
    signal addPressed()
    signal holdReleased()

    implicitHeight: Theme.player.volumeRowHeight
    implicitWidth: Theme.player.volumeRowWidth

    Row {
        anchors.fill: parent
        spacing: Theme.player.volumeRowGap

        VolumeHoldButton {
            objectName: "volumeSub"
            anchors.verticalCenter: parent.verticalCenter
            iconPath: "assets/images/png/vol_sub.png"
            onPressed: root.subPressed()
            onReleased: root.holdReleased()
        }

        AppImage {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.player.iconSize
            height: Theme.player.iconSize
            path: "assets/images/png/vol_ico.png"
        }

        Slider {
            id: slider

            objectName: "volumeSlider"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 2 * Theme.player.holdButtonSize - Theme.player.iconSize - valueText.width - 4 * parent.spacing
            height: parent.height
            from: 0
            to: root.maximum > 0 ? root.maximum : 1
            value: root.value
            enabled: root.sliderEnabled
            live: true
            onMoved: root.moved(slider.value, slider.mapToItem(null, 0, 0).y)
            onPressedChanged: if (!pressed) root.released(slider.value, slider.mapToItem(null, 0, 0).y)

            background: Item {
                x: slider.leftPadding
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: slider.availableWidth
                height: Theme.player.sliderTrackHeight

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.2)
                }

                Rectangle {
                    width: slider.visualPosition * parent.width
                    height: parent.height
                    radius: height / 2
                    color: slider.enabled ? "white" : PlayerPanelStyle.inactive
                }
            }

            handle: OvalSliderThumb {
                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                thumbWidth: Theme.player.sliderThumbWidth
                thumbHeight: Theme.player.sliderThumbHeight
                color: slider.enabled ? "white" : PlayerPanelStyle.inactive
            }
        }

        KitText {
            id: valueText

            objectName: "volumeValue"
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.player.volumeValueWidth
            horizontalAlignment: Text.AlignHCenter
            text: root.label
            font: TextStyles.medium(14)
        }

        VolumeHoldButton {
            objectName: "volumeAdd"
            anchors.verticalCenter: parent.verticalCenter
            iconPath: "assets/images/png/vol_add.png"
            onPressed: root.addPressed()
            onReleased: root.holdReleased()
        }
    }
}
