import QtQuick

// Unbound: Qt 6.4 makes a list's header, footer and section only from an unbound component.

// The folder tab's source list with its footer attached; the footer reads what it shows
// through the list.
FolderSourceList {
    footer: FolderSourceFooter {}
}
