pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Remote
import Ui.Kit

// The volume motor speed, stored 0..15 and shown 1..16: sixteen tick pairs, a two-tone line
// and the thumb; a press or a drag moves the thumb, the release commits. The keys move it as
// on any slider (SliderKeyArea), committing when let go.
Item {
    id: root

    required property int value
    property int current: AmpSettingMaths.clampSpeed(root.value)
    readonly property ampSettingMetrics metrics: Theme.ampSetting

    signal changed(int value)

    onValueChanged: root.current = AmpSettingMaths.clampSpeed(root.value)

    component TickPair: Column {
        spacing: Theme.ampSetting.speedTickHeight

        Rectangle {
            width: Theme.ampSetting.tickWidth
            height: Theme.ampSetting.speedTickHeight
            color: Theme.ampSetting.mark
        }

        Rectangle {
            width: Theme.ampSetting.tickWidth
            height: Theme.ampSetting.speedTickHeight
            color: Theme.ampSetting.mark
        }
    }

    // The line: accent up to the fraction, dark grey after it.
    component TickLinePainter: Item {
        id: line

        property real fraction: 0

        Rectangle {
            y: (line.height - height) / 2
            width: line.width * line.fraction
            height: Theme.ampSetting.dividerHeight
            color: Theme.ampSetting.accent
        }

        Rectangle {
            x: line.width * line.fraction
            y: (line.height - height) / 2
            width: line.width - x
            height: Theme.ampSetting.dividerHeight
            color: Theme.ampSetting.trackOff
        }
    }

    objectName: "ampVolSpeedSlider"
    width: parent ? parent.width : implicitWidth
    implicitHeight: layout.implicitHeight + 2 * root.metrics.rowPadding

    Column {
        id: layout

        x: root.metrics.rowPadding
        y: root.metrics.rowPadding
        width: root.width - 2 * root.metrics.rowPadding

        Item {
            width: parent.width
            height: shown.implicitHeight

            Text {
                textFormat: Text.PlainText
                text: qsTrId("volume_motor_speed_title")
                color: Theme.textPrimary
                font: TextStyles.medium(root.metrics.rowTextSize)
            }

            Text {
                id: shown

                objectName: "ampVolSpeedValue"
                anchors.right: parent.right
                textFormat: Text.PlainText
                text: AmpSettingMaths.speedShown(root.current)
                color: Theme.textPrimary
                font: TextStyles.medium(root.metrics.rowTextSize)
            }
        }

        Item {
            width: 1
            height: root.metrics.rowPadding
        }

        Item {
            id: track

            objectName: "ampVolSpeedTrack"
            width: parent.width
            height: root.metrics.speedTrackHeight

            Row {
                Repeater {
                    model: 16

                    delegate: Item {
                        width: track.width / 16
                        height: track.height

                        TickPair {
                            anchors.centerIn: parent
                        }
                    }
                }
            }

            TickLinePainter {
                y: root.metrics.speedLineTop
                width: track.width
                height: root.metrics.dividerHeight
                fraction: AmpSettingMaths.speedFraction(root.current)
            }

            Rectangle {
                objectName: "ampVolSpeedThumb"
                x: AmpSettingMaths.thumbLeft(root.current, track.width)
                y: root.metrics.thumbTop
                width: root.metrics.thumbSize
                height: root.metrics.thumbSize
                radius: width / 2
                color: root.metrics.accent
            }

            MouseArea {
                anchors.fill: parent
                preventStealing: true
                cursorShape: Qt.PointingHandCursor
                onPressed: mouse => root.current = AmpSettingMaths.speedAt(mouse.x, track.width)
                onPositionChanged: mouse => root.current = AmpSettingMaths.speedAt(mouse.x, track.width)
                onReleased: root.changed(root.current)
            }
        }

        Item {
            width: 1
            height: root.metrics.keyValuePadding
        }

        Row {
            width: parent.width

            Repeater {
                model: 16

                delegate: Text {
                    required property int index

                    width: track.width / 16
                    horizontalAlignment: index === 0 ? Text.AlignLeft : index === 15 ? Text.AlignRight : Text.AlignHCenter
                    textFormat: Text.PlainText
                    text: AmpSettingMaths.speedNumbered(index) ? String(index + 1) : ""
                    color: root.metrics.valueGrey
                    font: TextStyles.regular(root.metrics.numberSize)
                }
            }
        }
    }

    SliderKeyArea {
        objectName: "ampVolSpeedKeys"
        // Inside the card, whose rounded clip would hide a ring drawn at its edges.
        anchors.fill: parent
        anchors.margins: ControlTheme.focusRingWidth
        // On the scale the screen shows (1..16), so a screen reader reads what is drawn.
        value: AmpSettingMaths.speedShown(root.current)
        minimumValue: AmpSettingMaths.speedShown(0)
        maximumValue: AmpSettingMaths.speedShown(AmpSettingMaths.speedMax())
        Accessible.role: Accessible.Slider
        Accessible.name: qsTrId("volume_motor_speed_title")
        Accessible.ignored: !root.visible
        Accessible.focusable: true
        onMoved: value => root.current = AmpSettingMaths.speedStored(value)
        onCommitted: value => root.changed(AmpSettingMaths.speedStored(value))
    }
}
