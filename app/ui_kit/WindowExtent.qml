pragma ComponentBehavior: Bound

import QtQuick

// The size of the window `item` is shown in, for sizes that follow the window (side gaps,
// grid columns). It follows the window while the item is on one; an item taken off its window
// (a page popped off its stack, whose children are being taken down) keeps the last size
// instead of following the window down to none: laid out again then, its layouts crashed.
QtObject {
    id: root

    required property Item item
    property real width: 0
    property real height: 0

    readonly property bool shown: root.item !== null && root.item.Window.window !== null

    readonly property Binding followsWidth: Binding {
        target: root
        property: "width"
        when: root.shown
        value: root.item ? root.item.Window.width : 0
        restoreMode: Binding.RestoreNone
    }

    readonly property Binding followsHeight: Binding {
        target: root
        property: "height"
        when: root.shown
        value: root.item ? root.item.Window.height : 0
        restoreMode: Binding.RestoreNone
    }
}
