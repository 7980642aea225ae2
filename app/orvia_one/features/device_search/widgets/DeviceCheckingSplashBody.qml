pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The splash picture: black, the animated logo in the middle and the pulsing connecting text
// below it.
Rectangle {
    id: root

    color: Theme.background

    DeviceCheckingSplashLogo {
        anchors.centerIn: parent
    }

    DeviceCheckingSplashText {
        x: Theme.deviceSearch.splashTextInset
        y: root.height / 2 + Theme.deviceSearch.splashTextOffset
        width: root.width - 2 * Theme.deviceSearch.splashTextInset
    }
}
