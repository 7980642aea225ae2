pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A volume card's mute: the muted or unmuted icon; a tap is `tapped`. Without `active` it is
// dimmed and inert.
Item {
    id: root

    property bool muted: false
    property bool active: false
    readonly property remoteMetrics metrics: Theme.remote

    signal tapped()

    implicitWidth: root.metrics.volumeButtonSize
    implicitHeight: root.metrics.volumeButtonSize
    opacity: root.active ? 1 : root.metrics.volumeDimmedOpacity

    AppImage {
        anchors.fill: parent
        path: root.muted ? "assets/images/png/remote_mute_on.png" : "assets/images/png/remote_mute_off.png"
    }

    OrviaTapArea {
        anchors.fill: parent
        enabled: root.active
        accessibleName: qsTrId("keyboard_mute")
        checkable: true
        checked: root.muted
        onTap: root.tapped()
    }
}
