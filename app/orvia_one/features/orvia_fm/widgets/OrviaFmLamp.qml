pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One lamp of the panel, lit or dark, with its caption.
Row {
    id: root

    required property bool lit
    required property string litPath
    required property string caption
    required property real lampSize
    required property int captionSize
    property real gap: root.lampSize / 2

    spacing: root.gap

    AppImage {
        objectName: "lampImage"
        anchors.verticalCenter: parent.verticalCenter
        width: root.lampSize
        height: root.lampSize
        path: root.lit ? root.litPath : "assets/images/png/fm_led_off.png"
    }

    KitText {
        anchors.verticalCenter: parent.verticalCenter
        text: root.caption
        font.pixelSize: root.captionSize
        color: root.lit ? Theme.textPrimary : Theme.textSecondary
    }
}
