import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Video

// Unbound: the gate makes it in a context of its own.

// The my tab behind the sign-in gate (OrviaAuthGate): signed in to the maker's cloud, the
// member's favourite videos; signed out, the login prompt.
Item {
    id: root

    required property VideoTabsScreen screen
    required property GridColumns gridColumns

    OrviaAuthGate {
        anchors.fill: parent
        identity: root.screen.identity
        showAppBar: false
        promptName: "videoMySignIn"
        content: Component {
            Loader {
                active: root.screen.favorites !== null
                sourceComponent: VideoContentGridView {
                    objectName: "videoMyGrid"
                    grid: root.screen.favorites
                    gridColumns: root.gridColumns
                }
            }
        }
    }
}
