pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A volume card's "-" or "+": pointer down is `pressed`, pointer up or cancel `released`.
// Without `active` it is dimmed and takes no pointer.
Item {
    id: root

    required property string iconPath
    property bool active: false
    readonly property remoteMetrics metrics: Theme.remote

    signal pressed()
    signal released()

    implicitWidth: root.metrics.volumeButtonSize
    implicitHeight: root.metrics.volumeButtonSize
    opacity: root.active ? 1 : root.metrics.volumeDimmedOpacity

    AppImage {
        anchors.fill: parent
        path: root.iconPath
    }

    MouseArea {
        anchors.fill: parent
        enabled: root.active
        cursorShape: Qt.PointingHandCursor
        onPressed: root.pressed()
        onReleased: root.released()
        onCanceled: root.released()
    }
}
