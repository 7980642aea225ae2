pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.DeviceSettings
import Ui.Kit

// The preset knob: the knob picture, turned to its preset, with the twelve names round it.
// A click on a name or a drag on the picture chooses; `changed(type)` reports the choice. The
// controller decides what is chosen and where the knob turns; this file only runs the turn.
Item {
    id: root

    required property equalizerMetrics metrics
    property int eqMode: 0
    property real size: 0

    signal changed(int type)

    implicitWidth: knob.outerWidth
    implicitHeight: knob.outerHeight
    width: knob.outerWidth
    height: knob.outerHeight

    EqualizerKnobController {
        id: knob

        objectName: "equalizerKnobController"

        eqMode: root.eqMode
        size: root.size
        onPresetChosen: type => root.changed(type)
        onTurnStarted: turn.restart()
    }

    NumberAnimation {
        id: turn

        target: turnProgress
        property: "value"
        from: 0
        to: 1
        duration: root.metrics.turnMs
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.175, 0.885, 0.32, 1.275, 1, 1]
    }

    QtObject {
        id: turnProgress

        property real value: 0

        onValueChanged: knob.setTurnProgress(turnProgress.value)
    }

    Component.onCompleted: Qt.callLater(knob.start)

    Item {
        id: picture

        objectName: "equalizerKnobPicture"
        x: (root.width - root.size) / 2
        y: (root.height - root.size) / 2
        width: root.size
        height: root.size

        AppImage {
            anchors.fill: parent
            path: "assets/images/png/eq.png"
            rotation: knob.currentAngle + 90
        }

        DragHandler {
            id: drag

            target: null
            dragThreshold: 0
            onActiveChanged: {
                if (drag.active)
                    knob.beginDrag(drag.centroid.pressPosition.x + picture.x,
                                   drag.centroid.pressPosition.y + picture.y)
                else
                    knob.endDrag()
            }
            onCentroidChanged: {
                if (drag.active)
                    knob.updateDrag(drag.centroid.position.x + picture.x,
                                    drag.centroid.position.y + picture.y)
            }
        }
    }

    Repeater {
        model: knob.labels

        Item {
            id: preset

            required property string label
            required property int rowIndex
            required property real rowX
            required property real rowY
            required property bool selected

            objectName: "equalizerPreset_" + preset.rowIndex
            width: root.metrics.labelBoxWidth
            height: root.metrics.labelBoxHeight
            x: root.width / 2 + preset.rowX - width / 2
            y: root.height / 2 + preset.rowY - height / 2

            KitText {
                anchors.centerIn: parent
                text: preset.label
                elide: Text.ElideNone
                font.pixelSize: root.metrics.labelSize
                font.weight: Font.DemiBold
                color: preset.selected ? root.metrics.accent : Theme.textPrimary
            }

            OrviaTapArea {
                anchors.fill: parent
                accessibleName: preset.label
                checkable: true
                checked: preset.selected
                onTap: knob.clickPreset(preset.rowIndex)
            }
        }
    }
}
