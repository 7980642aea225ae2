pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Home
import Ui.Kit

// The friends manager as a page of its own ("orvia_account_overlay/friend_manager"), opened
// from the member's own profile: a black page with the manager over a holder of its own.
Rectangle {
    id: root

    required property HomeScreens homeScreens
    required property int pageKey

    objectName: "friendManagerScreen"
    color: Theme.background

    FriendManagerView {
        anchors.fill: parent
        view: root.homeScreens.createFriendManager(root)
    }
}
