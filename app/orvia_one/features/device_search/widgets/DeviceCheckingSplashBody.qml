pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The splash picture: black, the animated logo in the middle and the pulsing connecting text
// below it.
Rectangle {
    id: root

    readonly property int textInset: 24
    readonly property int textOffset: 160

    color: Theme.background

    DeviceCheckingSplashLogo {
        anchors.centerIn: parent
    }

    DeviceCheckingSplashText {
        x: root.textInset
        y: root.height / 2 + root.textOffset
        width: root.width - 2 * root.textInset
    }
}
