pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Video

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
            Item {
                anchors.fill: parent

                // Made once the favourites are there; a Repeater, as Qt 6.4's Loader refuses a
                // bound component.
                Repeater {
                    model: root.screen.favorites !== null ? 1 : 0

                    VideoContentGridView {
                        objectName: "videoMyGrid"
                        anchors.fill: parent
                        grid: root.screen.favorites
                        gridColumns: root.gridColumns
                    }
                }
            }
        }
    }
}
