pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A full-window dark scrim that fades in with its notice and takes every click beside it.
Item {
    id: root

    required property bool shown
    default property alias content: holder.data

    anchors.fill: parent
    visible: root.shown || opacity > 0
    opacity: root.shown ? 1 : 0

    Behavior on opacity {
        NumberAnimation {
            duration: Theme.noticeScrimAnimationMs
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.noticeScrim
    }

    MouseArea {
        anchors.fill: parent
        enabled: root.shown
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }

    Item {
        id: holder

        anchors.fill: parent
        enabled: root.shown
    }
}
