pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSettings

// The on/off picture of a switch row; the row takes the taps.
AppImage {
    id: root

    required property inOutOptionMetrics metrics
    required property bool isOn

    objectName: "inOutToggleIcon"
    implicitWidth: root.metrics.toggleWidth
    implicitHeight: root.metrics.toggleHeight
    path: root.isOn ? "assets/images/png/on_ico.png" : "assets/images/png/off_ico.png"
}
