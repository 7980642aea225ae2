import QtQuick
import Orvia.Shared
import Orvia.Features.OrviaTube

// Unbound: the gate makes it in a context of its own, anew for each member.

// The video service's screen ("/orvia_tube" and the hub's copy): the member's shell behind the
// login gate, the login prompt while nobody is signed in.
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
        content: Component {
            ZiruzIruzShellView {
                screen: root.page
                orviaTubeScreens: root.orviaTubeScreens
            }
        }
    }
}
