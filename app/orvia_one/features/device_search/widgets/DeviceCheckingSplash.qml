import QtQuick
import Orvia.Features.DeviceSearch

// Unbound: Qt 6.4's Loader refuses a bound file's inline components, and this file's Loaders
// make its own.

// The top-most layer at start: the black splash over the whole window, taking every click and
// key, until the start-up device check has chosen the first screen. After that it is an empty
// box and its animations are gone with the picture.
Item {
    id: root

    required property DeviceCheckingSplashState splash

    visible: !root.splash.finished

    Loader {
        objectName: "splashBody"
        anchors.fill: parent
        active: !root.splash.finished
        focus: active

        sourceComponent: DeviceCheckingSplashBody {
            focus: true
            Keys.onPressed: event => event.accepted = true
        }
    }

    // The screen underneath stays unreachable while the check runs.
    MouseArea {
        anchors.fill: parent
        enabled: !root.splash.finished
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel => wheel.accepted = true
    }
}
