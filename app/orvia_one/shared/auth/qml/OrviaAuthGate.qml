pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// Member-only content: while a member is signed in, the QML file `content` made for that member
// (the loader is named by the member's key), so another member gets it made anew with new state
// holders; otherwise a page with an empty app bar (`showAppBar`) over the login prompt, whose
// button opens the login page. The content is made again only when the member changes
// (OrviaAuthIdentity), never for a new picture or a failed login.
//
// `content` is a file of its own, bound, whose root takes what it reads as required properties:
// `contentProperties`, read once when the gate is made and given to each content made (values, or a
// Qt.binding() for one the content follows). The page that names the file resolves its URL
// (Qt.resolvedUrl): a relative one would be read from this file's folder. A file's root is made in
// a context of its own, so Qt's Loader makes it where it would refuse a bound file's inline
// component. The gate keeps Qt's Loader because it stops the old member's content's bindings the
// moment it goes, those of the items inside it too: BoundLoader leaves them running until the
// content is deleted (the old page then asks for state holders for the new member, or reads those a
// sign-out took away), and a Repeater stops the content's own bindings only.
Item {
    id: root

    required property OrviaAuthIdentity identity
    required property url content
    property var contentProperties: ({})
    property bool showAppBar: true
    // The prompt page's object name, for the screen that holds the gate.
    property string promptName: "orviaAuthPromptPage"

    Loader {
        id: loader

        objectName: root.identity.contentKey
        anchors.fill: parent
        active: root.identity.signedIn
        // Kept while inactive: each time the loader is active again it makes the file anew with
        // these properties.
        Component.onCompleted: loader.setSource(root.content, root.contentProperties)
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
