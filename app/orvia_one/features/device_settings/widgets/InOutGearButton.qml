pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSettings

// The option gear of a card or an icon: grey and deaf when disabled.
OrviaInkWell {
    id: root

    required property inOutMetrics metrics
    property bool disabled: false

    objectName: "inOutGearButton"
    accessibleName: qsTrId("setting")
    enabled: !root.disabled
    implicitWidth: root.metrics.gearSize + 2 * root.metrics.gearInset
    implicitHeight: implicitWidth
    AppImage {
        anchors.centerIn: parent
        width: root.metrics.gearSize
        height: root.metrics.gearSize
        path: "assets/images/png/fol_edit_ico2.png"
        tint: root.disabled ? root.metrics.greyed : root.metrics.plain
    }
}
