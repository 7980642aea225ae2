pragma ComponentBehavior: Bound

import QtQuick

// Cuts its content off at the top edge only: shadows and overhanging badges still show to the
// left, right and below.
Item {
    id: root

    default property alias content: inner.data
    readonly property real bleed: 2000

    Item {
        id: window

        x: -root.bleed
        width: root.width + 2 * root.bleed
        height: root.height + root.bleed
        clip: true

        Item {
            id: inner

            x: root.bleed
            width: root.width
            height: root.height
        }
    }
}
