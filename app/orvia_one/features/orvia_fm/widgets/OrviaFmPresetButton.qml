pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.OrviaFm
import Ui.Kit

// One favourite button: the picture above its label. Tap plays the slot, a long press stores
// the frequency tuned now; both only while the tuner is on.
Item {
    id: root

    required property OrviaFmScreen screen
    required property int slot
    required property string label
    required property real imageSize
    required property int labelSize
    property bool bold: false

    objectName: "fmPreset" + root.slot

    Column {
        anchors.centerIn: parent
        spacing: root.imageSize / 8

        OrviaFmImageButton {
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.imageSize
            height: root.imageSize
            path: "assets/images/png/orvia_fm_fav_btn.png"
            active: root.screen.powerOn
            accessibleName: root.label
            onTapped: root.screen.playPreset(root.slot)
            onLongPressed: root.screen.saveFavourite(root.slot)
        }

        KitText {
            objectName: "fmPresetLabel"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.label
            font.pixelSize: root.labelSize
            font.bold: root.bold
            color: root.screen.powerOn ? Theme.textPrimary : Theme.textSecondary
        }
    }
}
