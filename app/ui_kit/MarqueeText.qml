pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One line of text that scrolls sideways, endlessly and at constant speed, while it is wider
// than its room; it shows still, aligned by `horizontalAlignment`, while it fits. The text is
// drawn twice with a gap, so the jump back to the start cannot be seen.
Item {
    id: root

    required property string text
    property font font: TextStyles.regular(14)
    property color color: Theme.textPrimary
    property int horizontalAlignment: Text.AlignLeft
    property real velocity: ControlTheme.marqueeVelocity
    property real gap: ControlTheme.marqueeGap
    property real offset
    readonly property alias running: controller.running

    implicitWidth: first.implicitWidth
    implicitHeight: first.implicitHeight
    clip: true

    MarqueeController {
        id: controller

        contentKey: root.text + "\n" + root.font.toString()
        contentWidth: first.implicitWidth
        availableWidth: root.width
        velocity: root.velocity
        gap: root.gap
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
        width: controller.overflowing ? implicitWidth : root.width
        spacing: root.gap

        KitText {
            id: first

            width: controller.overflowing ? implicitWidth : root.width
            text: root.text
            font: root.font
            color: root.color
            elide: Text.ElideNone
            horizontalAlignment: controller.overflowing ? Text.AlignLeft : root.horizontalAlignment
        }

        KitText {
            visible: controller.overflowing
            text: root.text
            font: root.font
            color: root.color
            elide: Text.ElideNone
        }
    }
}
