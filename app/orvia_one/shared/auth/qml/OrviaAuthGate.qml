pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// Member-only content: while a member is signed in, `content` made for that member (one per
// member's key), so another member gets it made anew with new state holders; otherwise a page
// with an empty app bar (`showAppBar`) over the login prompt, whose button opens the login page.
// The content is made again only when the member changes (OrviaAuthIdentity), never for a new
// picture or a failed login. The content fills the gate (`anchors.fill: parent`). A Repeater
// makes it, not a Loader: Qt 6.4's Loader refuses a component of a file that binds its
// components.
Item {
    id: root

    required property OrviaAuthIdentity identity
    property Component content: null
    property bool showAppBar: true
    // The prompt page's object name, for the screen that holds the gate.
    property string promptName: "orviaAuthPromptPage"

    Repeater {
        model: root.content ? root.identity.contentKeys : []
        delegate: root.content
    }

    Item {
        objectName: root.promptName
        anchors.fill: parent
        visible: !root.identity.signedIn

        OrviaAppBar {
            id: bar

            width: parent.width
            height: root.showAppBar ? Theme.library.appBarHeight : 0
            visible: root.showAppBar
        }

        OrviaLoginPromptView {
            anchors.top: bar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            onLogin: root.identity.openLogin()
        }
    }
}
