pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A volume card's "-" or "+": pointer down is `pressed`, pointer up or cancel `released`; a
// key (Space, Enter, Return; held, repeated as the key repeats) or a screen reader's press is
// one step, a press and a release. Without `active` it is dimmed and takes no pointer and no
// keyboard focus.
Item {
    id: root

    required property string iconPath
    required property string accessibleName
    property bool active: false
    readonly property remoteMetrics metrics: Theme.remote

    signal pressed()
    signal released()

    function step() {
        root.pressed();
        root.released();
    }

    implicitWidth: root.metrics.volumeButtonSize
    implicitHeight: root.metrics.volumeButtonSize
    opacity: root.active ? 1 : root.metrics.volumeDimmedOpacity
    activeFocusOnTab: root.active
    Accessible.role: Accessible.Button
    Accessible.name: root.accessibleName
    Accessible.focusable: root.active
    Accessible.ignored: !visible
    Accessible.onPressAction: root.step()
    Keys.onSpacePressed: root.step()
    Keys.onReturnPressed: root.step()
    Keys.onEnterPressed: root.step()

    FocusRing {
        visible: root.activeFocus
    }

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
