pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Orvia.Features.Music

// The my tab behind the sign-in gate (OrviaAuthGate): signed out, the login prompt; signed in,
// the member's rows (MusicMyGateContent).
Item {
    id: root

    required property MusicMyTab my
    property real gutter: 0

    OrviaAuthGate {
        anchors.fill: parent
        identity: root.my.identity
        showAppBar: false
        promptName: "myTabSignIn"
        content: Qt.resolvedUrl("MusicMyGateContent.qml")
        contentProperties: ({
            my: root.my,
            gutter: Qt.binding(() => root.gutter)
        })
    }
}
