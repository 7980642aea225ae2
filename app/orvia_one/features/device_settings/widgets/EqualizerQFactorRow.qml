pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvia.Features.DeviceSettings
import Ui.Kit

// One band's width (Q): minus, the band's frequency, plus; a slider over 0..11 in steps of
// 0.2; the drawn scale under it.
Column {
    id: root

    required property equalizerMetrics metrics
    required property string label
    required property real value

    signal step(int direction)
    signal moved(real width)
    signal released

    spacing: root.metrics.rowGap

    RowLayout {
        width: root.width - 2 * root.metrics.sideMargin
        x: root.metrics.sideMargin

        OrviaIconButton {
            objectName: "equalizerWidthMinus"
            accessibleName: root.label + " −"
            iconPath: "assets/images/png/minus.png"
            iconSize: root.metrics.stepButtonSize
            onTap: root.step(-1)
        }

        KitText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.label
            font.pixelSize: root.metrics.titleSize
        }

        OrviaIconButton {
            objectName: "equalizerWidthPlus"
            accessibleName: root.label + " +"
            iconPath: "assets/images/png/plus.png"
            iconSize: root.metrics.stepButtonSize
            onTap: root.step(1)
        }
    }

    OrviaSlider {
        id: slider

        accessibleName: root.label
        width: root.width - 2 * root.metrics.sideMargin
        x: root.metrics.sideMargin
        from: 0
        to: 11
        stepSize: 0.2
        snapMode: Slider.SnapAlways
        value: root.value
        onMoved: root.moved(slider.value)
        onPressedChanged: {
            if (!slider.pressed)
                root.released()
        }

        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: slider.availableWidth
            height: root.metrics.sliderTrackHeight
            color: root.metrics.track

            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                color: root.metrics.accent
            }
        }

        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: root.metrics.widthThumbSize
            height: root.metrics.widthThumbSize
            radius: root.metrics.widthThumbSize / 2
            color: root.metrics.accent
        }
    }

    AppImage {
        width: root.width
        height: root.metrics.scaleLineHeight
        fit: Image.Stretch
        path: "assets/images/png/qfactorline.png"
    }

    AppImage {
        width: root.width
        height: root.metrics.scaleLabelHeight
        fit: Image.Stretch
        path: "assets/images/png/qfactorlineLabel.png"
    }
}
