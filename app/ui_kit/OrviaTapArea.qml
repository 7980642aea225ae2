pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A tap surface over a control its own items draw (a picture, a text, a switch): no ink and
// the hand cursor. The keyboard reaches it as it does the kit's detector (Tab, then Space,
// Enter or Return, with the focus ring), and a screen reader meets a button named by
// `accessibleName`; one that switches (`checkable`) is read with its state, `checked`.
OrviaGestureDetector {
    id: root

    property string accessibleName: ""
    property bool checkable: false
    property bool checked: false

    behavior: OrviaGestureDetector.Opaque
    Accessible.role: Accessible.Button
    Accessible.ignored: !visible
    Accessible.name: root.accessibleName
    Accessible.checkable: root.checkable
    Accessible.checked: root.checked
    Accessible.focusable: root.hasTapHandler
    Accessible.onPressAction: root.tap()
}
