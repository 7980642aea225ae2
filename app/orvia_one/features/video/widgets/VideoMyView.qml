pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Video

// The my tab: signed in to the maker's cloud, the member's favourite videos; signed out, the
// sign-in prompt.
Item {
    id: root

    required property VideoTabsScreen screen
    required property GridColumns gridColumns

    ServiceSignInView {
        objectName: "videoMySignIn"
        anchors.fill: parent
        visible: !root.screen.signedIn
        onLogin: root.screen.blocToSignIn()
    }

    Loader {
        anchors.fill: parent
        active: root.screen.favorites !== null
        sourceComponent: VideoContentGridView {
            objectName: "videoMyGrid"
            grid: root.screen.favorites
            gridColumns: root.gridColumns
        }
    }
}
