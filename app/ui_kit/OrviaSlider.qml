pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic

// A slider as a screen reader meets it: named by what it moves ("Volume", "Position", a band
// of the equaliser), with its value between its bounds; the reader asks the item for the
// bounds by the two names below, which Qt's own slider does not carry. A hidden slider is left
// out of the tree.
Slider {
    id: root

    required property string accessibleName
    readonly property real minimumValue: root.from
    readonly property real maximumValue: root.to

    activeFocusOnTab: root.enabled
    Accessible.role: Accessible.Slider
    Accessible.name: root.accessibleName
    Accessible.ignored: !root.visible
    Accessible.focusable: root.enabled
}
