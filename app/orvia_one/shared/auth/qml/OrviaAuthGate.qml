pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// Member-only content: while a member is signed in, `content` made for that member (named by
// the member's key), so another member gets it made anew with new state holders; otherwise a page with an empty app
// bar (`showAppBar`) over the login prompt, whose button opens the login page. The content is
// made again only when the member changes (OrviaAuthIdentity), never for a new picture or a
// failed login. A component handed in as `content` is made in this gate's own context, so the
// file that declares it must not bind its components (no "ComponentBehavior: Bound"). The gate
// keeps Qt's Loader because it stops the old member's content's bindings the moment it goes,
// those of the items inside it too: BoundLoader leaves them running until the content is
// deleted (the old page then asks for state holders for the new member, or reads those a
// sign-out took away), and a Repeater stops the content's own bindings only.
Item {
    id: root

    required property OrviaAuthIdentity identity
    property Component content: null
    property bool showAppBar: true
    // The prompt page's object name, for the screen that holds the gate.
    property string promptName: "orviaAuthPromptPage"

    Loader {
        objectName: root.identity.contentKey
        anchors.fill: parent
        active: root.identity.signedIn
        sourceComponent: root.content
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
