pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// A group of settings rows: a column as tall as its rows, stretched across, on the dark
// ground of the panes.
Rectangle {
    id: root

    default property alias rows: column.data

    implicitHeight: column.implicitHeight + 2 * SettingsStyle.groupPaddingVertical
    color: SettingsStyle.groupBackground

    Column {
        id: column

        x: SettingsStyle.groupPaddingHorizontal
        y: SettingsStyle.groupPaddingVertical
        width: root.width - 2 * SettingsStyle.groupPaddingHorizontal
    }
}
