pragma ComponentBehavior: Bound

import QtQuick

// Clips its content to rounded corners, or to a circle. Drawn through a layer only while it is
// visible, so a hidden overlay costs nothing; the content keeps taking pointer events.
Item {
    id: root

    default property alias content: inner.data
    property real radius: 0
    property bool circle: false

    // Without the mask, at least nothing spills over the edges.
    clip: !inner.layer.enabled

    // The clip's shape: drawn only into the mask of the content's layer.
    Rectangle {
        id: mask

        anchors.fill: parent
        radius: root.circle ? Math.min(width, height) / 2 : root.radius
        visible: false
        layer.enabled: inner.layer.enabled
    }

    Item {
        id: inner

        anchors.fill: parent
        // The mask is a shader effect: the software renderer would draw nothing in its place,
        // so there the corners stay square.
        layer.enabled: root.visible && (root.radius > 0 || root.circle)
                       && GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: DeferredEffect {
            effect: "OpacityMask"
            settings: ({ maskSource: mask })
        }
    }
}
