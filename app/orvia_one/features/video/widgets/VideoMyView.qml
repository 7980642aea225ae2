pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Video

// The my tab behind the sign-in gate (OrviaAuthGate): signed in to the maker's cloud, the
// member's favourite videos (VideoMyGateContent); signed out, the login prompt.
Item {
    id: root

    required property VideoTabsScreenState screen
    required property GridColumns gridColumns

    OrviaAuthGate {
        anchors.fill: parent
        identity: root.screen.identity
        showAppBar: false
        promptName: "videoMySignIn"
        content: Qt.resolvedUrl("VideoMyGateContent.qml")
        contentProperties: ({
            screen: root.screen,
            gridColumns: root.gridColumns
        })
    }
}
