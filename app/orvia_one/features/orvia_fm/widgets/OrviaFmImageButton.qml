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

    AppImage {
        anchors.fill: parent
        path: root.path
        opacity: root.active || !root.dimWhenInactive ? 1 : ControlTheme.disabledOpacity
    }

    OrviaTapArea {
        objectName: "imageButtonTap"
        anchors.fill: parent
        enabled: root.active
        accessibleName: root.accessibleName
        onTap: root.tapped()
        onLongPress: root.longPressed()
    }
}
