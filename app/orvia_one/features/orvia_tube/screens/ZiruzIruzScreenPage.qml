pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Orvia.Features.OrviaTube

// The video service's screen ("/orvia_tube" and the hub's copy): the member's shell
// (ZiruzIruzShellView, made anew for each member) behind the login gate, the login prompt while
// nobody is signed in.
Rectangle {
    id: root

    required property OrviaTubeScreens orviaTubeScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property ZiruzIruzScreen page: root.orviaTubeScreens.createScreen(root)

    objectName: "ziruzIruzScreen"
    color: "black"

    OrviaAuthGate {
        anchors.fill: parent
        identity: root.page.identity
        showAppBar: false
        promptName: "ziruzIruzSignIn"
        content: Qt.resolvedUrl("ZiruzIruzShellView.qml")
        contentProperties: ({
            screen: root.page,
            orviaTubeScreens: root.orviaTubeScreens
        })
    }
}
