pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Shell

// The keyboard-help window's only screen: every shortcut with its keys on Windows and Linux
// and on macOS.
Rectangle {
    id: root

    color: Theme.background

    Text {
        id: heading

        x: Theme.shell.shortcutsInset
        y: Theme.shell.shortcutsHeadingTop
        text: qsTrId("keyboard_control")
        font: TextStyles.semiBold(18)
        color: Theme.textPrimary
    }

    ShortcutListParts {
        anchors.fill: parent
        anchors.topMargin: Theme.shell.shortcutsListTop
        anchors.leftMargin: Theme.shell.shortcutsInset
        anchors.rightMargin: Theme.shell.shortcutsInset
    }
}
