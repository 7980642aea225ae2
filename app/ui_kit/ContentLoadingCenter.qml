pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Ui.Kit

// The app's loading indicator: a gold arc turning, `size` wide, centred in its parent. It
// turns only while it is shown and not `covered` by a page over its own.
Item {
    id: root

    required property real size
    property bool covered: false

    anchors.fill: parent

    Shape {
        id: arc

        objectName: "loadingArc"
        anchors.centerIn: parent
        width: root.size
        height: root.size

        ShapePath {
            strokeColor: Theme.brand
            strokeWidth: Theme.loadingStrokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap

            PathAngleArc {
                centerX: root.size / 2
                centerY: root.size / 2
                radiusX: (root.size - Theme.loadingStrokeWidth) / 2
                radiusY: (root.size - Theme.loadingStrokeWidth) / 2
                startAngle: 0
                sweepAngle: Theme.loadingSweepAngle
            }
        }

        // An animation of this thread, not a render-thread animator: Qt paces these to the
        // display and drives them by a timer where the display does not throttle frames (no
        // vsync, software rendering), where an animator would redraw as fast as the renderer
        // can.
        RotationAnimation on rotation {
            objectName: "loadingTurn"
            from: 0
            to: 360
            duration: Theme.loadingTurnMs
            loops: Animation.Infinite
            running: arc.visible && !root.covered
        }
    }
}
