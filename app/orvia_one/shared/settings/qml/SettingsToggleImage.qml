pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// The on or off picture of a settings row's switch, 52 x 24.
AppImage {
    required property bool on

    objectName: "settingsToggle"
    implicitWidth: SettingsStyle.toggleWidth
    implicitHeight: SettingsStyle.toggleHeight
    path: on ? "assets/images/png/on_ico.png" : "assets/images/png/off_ico.png"
}
