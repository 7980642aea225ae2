pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// Any content that scrolls sideways while wider than its room, as MarqueeText does for one
// string. `content` is built twice; `contentKey` names what it shows, and a new key sends the
// line back to its start. Content within half a pixel of the room counts as fitting.
Item {
    id: root

    required property Component content
    property var contentKey
    property real velocity: ControlTheme.marqueeVelocity
    property real gap: ControlTheme.marqueeGap
    property real offset: 0
    readonly property alias running: controller.running

    implicitWidth: first.implicitWidth
    implicitHeight: first.implicitHeight
    clip: true

    MarqueeController {
        id: controller

        contentKey: root.contentKey
        contentWidth: first.implicitWidth
        availableWidth: root.width
        velocity: root.velocity
        gap: root.gap
        tolerance: ControlTheme.marqueeTolerance
    }

    NumberAnimation on offset {
        from: 0
        to: controller.distance
        duration: controller.cycleMs
        loops: Animation.Infinite
        running: controller.running
    }

    Row {
        x: controller.running ? -root.offset : 0
        spacing: root.gap

        Loader {
            id: first

            sourceComponent: root.content
        }

        Loader {
            active: controller.overflowing
            sourceComponent: root.content
        }
    }
}
