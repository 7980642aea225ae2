import QtQuick
import Ui.Kit
import Orvia.Features.Shell

// Unbound: bound, Qt 6.4 refuses to make the list's header, footer and section titles
// ("Component is not ready"), and the window shows the cards without the texts around them.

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

    ListView {
        id: list

        anchors.fill: parent
        anchors.topMargin: Theme.shell.shortcutsListTop
        anchors.leftMargin: Theme.shell.shortcutsInset
        anchors.rightMargin: Theme.shell.shortcutsInset
        clip: true
        spacing: Theme.shell.shortcutsCardGap
        model: KeyboardHelpModel {}
        section.property: "sectionKey"
        section.delegate: Text {
            required property string section

            width: ListView.view.width
            topPadding: Theme.shell.shortcutsSectionTop
            bottomPadding: Theme.shell.shortcutsSectionBottom
            text: qsTrId(section)
            font: TextStyles.semiBold(15)
            color: Theme.brand
        }

        header: Column {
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

        footer: Text {
            width: ListView.view.width
            topPadding: Theme.shell.shortcutsSectionTop
            wrapMode: Text.Wrap
            text: "* " + qsTrId("keyboard_control_system_note")
            font: TextStyles.regular(12)
            color: Theme.textSecondary
        }

        delegate: ShortcutCard {
            width: ListView.view.width
        }
    }
}
