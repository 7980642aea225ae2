pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Remote
import Ui.Kit

// The max output between minDb and maxDb: a needle over a filling bar with its ticks; a press
// or a drag moves the needle, the release commits the value under it. The keys move it a
// decibel, a page or to an end (SliderKeyArea), committing when let go.
Item {
    id: root

    required property int value
    required property int minDb
    required property int maxDb
    property int current: AmpSettingMaths.clampDb(root.value, root.minDb, root.maxDb)
    readonly property real fraction: AmpSettingMaths.dbFraction(root.current, root.minDb, root.maxDb)
    readonly property ampSettingMetrics metrics: Theme.ampSetting

    signal changed(int value)

    onValueChanged: root.current = AmpSettingMaths.clampDb(root.value, root.minDb, root.maxDb)
    onMinDbChanged: root.current = AmpSettingMaths.clampDb(root.value, root.minDb, root.maxDb)
    onMaxDbChanged: root.current = AmpSettingMaths.clampDb(root.value, root.minDb, root.maxDb)

    objectName: "ampMaxOutputSlider"
    width: parent ? parent.width : implicitWidth
    implicitHeight: layout.implicitHeight + 2 * root.metrics.rowPadding

    Column {
        id: layout

        x: root.metrics.rowPadding
        y: root.metrics.rowPadding
        width: root.width - 2 * root.metrics.rowPadding

        Item {
            width: parent.width
            height: maxLabel.implicitHeight

            Text {
                textFormat: Text.PlainText
                text: qsTrId("max_output")
                color: Theme.textPrimary
                font: TextStyles.medium(root.metrics.rowTextSize)
            }

            Text {
                id: maxLabel

                objectName: "ampMaxOutputValue"
                anchors.right: parent.right
                textFormat: Text.PlainText
                text: root.current + "dB"
                color: Theme.textPrimary
                font: TextStyles.medium(root.metrics.rowTextSize)
            }
        }

        Item {
            width: 1
            height: root.metrics.labelGap
        }

        Item {
            id: bar

            objectName: "ampMaxOutputBar"
            x: root.metrics.sliderInset
            width: parent.width - 2 * root.metrics.sliderInset
            height: root.metrics.barHeight

            AppImage {
                y: root.metrics.trackTop
                width: bar.width
                height: root.metrics.trackHeight
                fit: Image.Stretch
                path: "assets/images/svg/vol_max_seek_bar.svg"
            }

            Item {
                y: root.metrics.trackTop
                width: Math.max(0, Math.min(bar.width, bar.width * root.fraction))
                height: root.metrics.trackHeight
                clip: true

                AppImage {
                    width: bar.width
                    height: root.metrics.trackHeight
                    fit: Image.Stretch
                    path: "assets/images/svg/vol_max_seek_value.svg"
                }
            }

            AppImage {
                objectName: "ampMaxOutputNeedle"
                x: bar.width * root.fraction - root.metrics.needleWidth / 2
                width: root.metrics.needleWidth
                height: root.metrics.barHeight
                path: "assets/images/svg/vol_max_needle.svg"
            }

            MouseArea {
                anchors.fill: parent
                preventStealing: true
                cursorShape: Qt.PointingHandCursor
                onPressed: mouse => root.current = AmpSettingMaths.dbAt(mouse.x, bar.width, root.minDb, root.maxDb)
                onPositionChanged: mouse => root.current = AmpSettingMaths.dbAt(mouse.x, bar.width, root.minDb, root.maxDb)
                onReleased: root.changed(root.current)
            }
        }

        Item {
            width: 1
            height: root.metrics.keyValuePadding
        }

        Item {
            x: root.metrics.sliderInset
            width: bar.width
            height: root.metrics.tickHeight

            Repeater {
                model: AmpSettingMaths.tickCount(root.minDb, root.maxDb)

                delegate: Rectangle {
                    required property int index

                    objectName: "ampMaxOutputTick"
                    x: AmpSettingMaths.tickLeft(index, root.minDb, root.maxDb, bar.width)
                    width: root.metrics.tickWidth
                    height: root.metrics.tickHeight
                    color: root.metrics.mark
                }
            }
        }

        Item {
            width: 1
            height: root.metrics.keyValueGap + 1
        }

        Item {
            width: parent.width
            height: minText.implicitHeight

            Text {
                id: minText

                objectName: "ampMaxOutputMin"
                textFormat: Text.PlainText
                text: root.minDb + "dB\nMIN"
                color: root.metrics.valueGrey
                font: TextStyles.regular(root.metrics.smallTextSize)
            }

            Text {
                objectName: "ampMaxOutputMax"
                anchors.right: parent.right
                horizontalAlignment: Text.AlignRight
                textFormat: Text.PlainText
                text: root.maxDb + "dB\nMAX"
                color: root.metrics.valueGrey
                font: TextStyles.regular(root.metrics.smallTextSize)
            }
        }
    }

    SliderKeyArea {
        objectName: "ampMaxOutputKeys"
        // Inside the card, whose rounded clip would hide a ring drawn at its edges.
        anchors.fill: parent
        anchors.margins: ControlTheme.focusRingWidth
        value: root.current
        minimumValue: root.minDb
        maximumValue: root.maxDb
        Accessible.role: Accessible.Slider
        Accessible.name: qsTrId("max_output")
        Accessible.description: maxLabel.text
        Accessible.ignored: !root.visible
        Accessible.focusable: true
        onMoved: value => root.current = value
        onCommitted: value => root.changed(value)
    }
}
