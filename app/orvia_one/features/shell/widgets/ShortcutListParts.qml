import QtQuick

// Unbound: Qt 6.4 makes a list's header, footer and section only from an unbound component.

// The keyboard-help list with its header, section titles and footer attached.
ShortcutList {
    header: ShortcutListIntro {}
    section.delegate: ShortcutListSectionTitle {}
    footer: ShortcutListNote {}
}
