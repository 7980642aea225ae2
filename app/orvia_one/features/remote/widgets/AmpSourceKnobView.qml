pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Remote
import Ui.Kit

// The body of the input knob dialog: the five inputs on an arc around the knob picture, a bar
// between each name and the knob, the selected one in the accent colour. The knob turns to the
// selected input the shorter way. Placements are the knob's; nothing is clipped.
Item {
    id: root

    required property AmpSourceKnob knob
    // The dialog's request; the knob reports its taps itself.
    property QtObject request: null
    readonly property remoteMetrics metrics: Theme.remote
    readonly property real side: Math.min(root.width > 0 ? root.width : root.metrics.knobMaxWidth,
                                          root.metrics.knobMaxWidth)
    readonly property var placements: root.knob.placements(root.side)
    readonly property var knobPlace: root.knob.knobPlacement(root.side)

    objectName: "ampSourceKnob"
    implicitWidth: root.metrics.knobMaxWidth
    implicitHeight: root.side

    Item {
        id: square

        anchors.horizontalCenter: parent.horizontalCenter
        width: root.side
        height: root.side

        Repeater {
            model: root.knob.labels.length

            delegate: Rectangle {
                required property int index
                readonly property var place: root.placements[index]

                x: place.barX - width / 2
                y: place.barY - height / 2
                width: place.barLength
                height: root.metrics.knobBarThickness
                radius: height / 2
                rotation: place.angle
                color: index === root.knob.selectedIndex ? Theme.brand : Theme.remoteIdle
            }
        }

        AppImage {
            objectName: "ampSourceKnobPicture"
            x: root.knobPlace.x
            y: root.knobPlace.y
            width: root.knobPlace.size
            height: root.knobPlace.size
            path: "assets/images/png/source_knob.png"
            rotation: root.knob.turns * 360

            Behavior on rotation {
                NumberAnimation {
                    duration: root.metrics.knobTurnMs
                }
            }
        }

        Repeater {
            model: root.knob.labels.length

            delegate: Rectangle {
                id: option

                required property int index
                readonly property var place: root.placements[index]
                readonly property bool chosen: index === root.knob.selectedIndex

                objectName: "ampSourceOption" + index
                x: place.labelX
                y: place.labelY
                width: optionText.implicitWidth + 2 * root.metrics.knobButtonPadding
                height: optionText.implicitHeight + root.metrics.knobButtonPadding
                radius: root.metrics.knobButtonRadius
                border.width: root.metrics.knobButtonBorder
                border.color: option.chosen ? Theme.brand : Theme.remoteIdle
                color: option.chosen ? Theme.brand : Theme.remoteCard

                KitText {
                    id: optionText

                    anchors.centerIn: parent
                    text: option.place.label
                    color: option.chosen ? Theme.textPrimary : Theme.remoteIdle
                    font: TextStyles.semiBold(root.metrics.knobLabelSize)
                }

                OrviaTapArea {
                    anchors.fill: parent
                    accessibleName: option.place.label
                    checkable: true
                    checked: option.chosen
                    onTap: root.knob.select(option.index)
                }
            }
        }
    }
}
