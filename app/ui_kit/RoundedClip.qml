pragma ComponentBehavior: Bound

import QtQuick
import Qt5Compat.GraphicalEffects

// Clips its content to rounded corners, or to a circle. Only drawn through a layer while it is
// visible, so a hidden overlay costs nothing.
Item {
    id: root

    default property alias content: inner.data
    property real radius: 0
    property bool circle: false

    Item {
        id: inner

        anchors.fill: parent
        layer.enabled: root.visible && (root.radius > 0 || root.circle)
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: inner.width
                height: inner.height
                radius: root.circle ? Math.min(width, height) / 2 : root.radius
            }
        }
    }
}
