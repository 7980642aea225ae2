pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.DeviceSearch

// The top-most layer at start: the black splash over the whole window, taking every click and
// key, until the start-up device check has chosen the first screen. After that it is an empty
// box and its animations are gone with the picture.
Item {
    id: root

    required property DeviceCheckingSplashState splash

    visible: !root.splash.finished

    // The body, made while the check runs (a Repeater where a Loader would refuse this file's
    // bound component in Qt 6.4), in a focus scope that holds the keys meanwhile.
    FocusScope {
        objectName: "splashBody"
        anchors.fill: parent
        focus: !root.splash.finished

        Repeater {
            model: root.splash.finished ? 0 : 1

            DeviceCheckingSplashBody {
                anchors.fill: parent
                focus: true
                Keys.onPressed: event => event.accepted = true
            }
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
