pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// Any content that scrolls sideways while wider than its room, as MarqueeText does for one
// string. The content is the child item; its second copy is drawn from the first, so the
// caller builds it once. `contentKey` names what it shows, and a new key sends the line back
// to its start. Content within half a pixel of the room counts as fitting.
Item {
    id: root

    default property Item content
    property var contentKey
    property real velocity: ControlTheme.marqueeVelocity
    property real gap: ControlTheme.marqueeGap
    property real offset
    readonly property alias running: controller.running

    implicitWidth: root.content ? root.content.implicitWidth : 0
    implicitHeight: root.content ? root.content.implicitHeight : 0
    clip: true

    MarqueeController {
        id: controller

        contentKey: root.contentKey
        contentWidth: root.implicitWidth
        availableWidth: root.width
        velocity: root.velocity
        gap: root.gap
        tolerance: ControlTheme.marqueeTolerance
    }

    // The line moves only while it can be seen (and starts afresh when it is seen again): a
    // run behind a hidden page or in a minimised window would redraw the window at the
    // display's rate for nothing.
    ItemExposure {
        id: exposure

        item: root
        watching: controller.running
    }

    NumberAnimation on offset {
        from: 0
        to: controller.distance
        duration: controller.cycleMs
        loops: Animation.Infinite
        running: controller.running && exposure.exposed
    }

    Row {
        x: controller.running ? -root.offset : 0
        spacing: root.gap

        Item {
            width: root.implicitWidth
            height: root.implicitHeight
            data: root.content ? [root.content] : []
        }

        ShaderEffectSource {
            objectName: "secondCopy"
            width: root.implicitWidth
            height: root.implicitHeight
            visible: controller.overflowing
            live: true
            sourceItem: controller.overflowing ? root.content : null
        }
    }
}
