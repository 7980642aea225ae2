pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A tap area that reports where the tap happened, in screen coordinates, so the owner can
// open its filter popover at the pointer. Without a pointer-down (a tap raised another way)
// it reports its own centre. A screen reader meets it as a button named `accessibleName`.
OrviaGestureDetector {
    id: root

    // Where the last pointer-down was, in screen coordinates; undefined before the first.
    property var downPosition
    property string accessibleName: ""

    signal tapped(point globalPosition)

    behavior: OrviaGestureDetector.Opaque
    Accessible.role: Accessible.Button
    Accessible.ignored: !visible
    Accessible.name: root.accessibleName
    Accessible.focusable: true
    Accessible.onPressAction: tap()
    onTapDown: position => root.downPosition = root.mapToGlobal(position.x, position.y)
    onTap: root.tapped(root.downPosition !== undefined ? root.downPosition
                                            : root.mapToGlobal(root.width / 2, root.height / 2))
}
