pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The keyboard-help list's header: what the shortcuts do, and where they work on a desktop.
Column {
    width: ListView.view.width
    spacing: Theme.shell.shortcutsIntroGap
    bottomPadding: Theme.shell.shortcutsIntroBottom

    Text {
        width: parent.width
        wrapMode: Text.Wrap
        text: qsTrId("keyboard_control_description")
        font: TextStyles.medium(15)
        color: Theme.textPrimary
    }

    Text {
        width: parent.width
        wrapMode: Text.Wrap
        text: qsTrId("keyboard_control_desktop_description")
        font: TextStyles.regular(13)
        color: Theme.textSecondary
    }
}
