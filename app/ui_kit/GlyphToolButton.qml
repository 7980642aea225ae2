pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Ui.Kit

// A tool button whose text is a glyph ("⟳", "✕", "‹") drawn on nothing: the ink of a hover or a
// press under it and the kit's focus ring where the keyboard is, as on the kit's other buttons.
ToolButton {
    id: control

    background: Rectangle {
        radius: height / 2
        color: control.down ? Theme.inkSplash : control.hovered ? Theme.inkHighlight : "transparent"
    }

    // Declared in the control, so that it is drawn above the glyph.
    FocusRing {
        visible: control.visualFocus
    }
}
