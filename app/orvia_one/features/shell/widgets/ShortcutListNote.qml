pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The keyboard-help list's footer: the note on shortcuts the system keeps for itself.
Text {
    width: ListView.view.width
    topPadding: Theme.shell.shortcutsSectionTop
    wrapMode: Text.Wrap
    text: "* " + qsTrId("keyboard_control_system_note")
    font: TextStyles.regular(12)
    color: Theme.textSecondary
}
