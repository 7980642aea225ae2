pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Home
import Orvia.Shared
import Ui.Kit

// The "/home" page behind the sign-in gate: signed in, the home with its tabs, made anew for
// every streamer session and member (new state holders each time); signed out, an empty app
// bar over the login prompt.
Item {
    id: root

    required property HomeScreens homeScreens
    required property KeyboardShortcutsHelp helpWindow
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    objectName: "homePage"

    OrviaAuthGate {
        anchors.fill: parent
        identity: root.homeScreens.identity
        promptName: "homeSignInGate"
        content: Qt.resolvedUrl("HomeGateContent.qml")
        contentProperties: ({
            page: root,
            homeScreens: root.homeScreens,
            helpWindow: root.helpWindow,
            pageKey: root.pageKey
        })
    }
}
