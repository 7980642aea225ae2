pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A picture that acts as a button: tapped and long-pressed only while `active`; dimmed
// otherwise.
Item {
    id: root

    required property string path
    property bool active: true
    property bool dimWhenInactive: true
    property string accessibleName: ""

    signal tapped()
    signal longPressed()

    Accessible.role: Accessible.Button
    Accessible.ignored: !visible
    Accessible.name: root.accessibleName
    Accessible.onPressAction: root.tapped()

    AppImage {
        anchors.fill: parent
        path: root.path
        opacity: root.active || !root.dimWhenInactive ? 1 : ControlTheme.disabledOpacity
    }

    TapHandler {
        enabled: root.active
        onTapped: root.tapped()
        onLongPressed: root.longPressed()
    }

    HoverHandler {
        enabled: root.active
        cursorShape: Qt.PointingHandCursor
    }
}
