pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Library

// The "/library" page: the member's library behind the sign-in gate (OrviaAuthGate). Signed
// in, the desktop library screen, whose controller and folder holder are made for this page,
// the streamer session and the member, and go with any of them; signed out, an empty app bar
// over the login prompt, whose button opens "/login".
Item {
    id: root

    required property LibraryScreens libraryScreens
    required property GridColumns gridColumns

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    objectName: "libraryPage"

    OrviaAuthGate {
        anchors.fill: parent
        identity: root.libraryScreens.identity
        promptName: "librarySignInGate"
        content: Qt.resolvedUrl("LibraryGateContent.qml")
        contentProperties: ({
            page: root,
            libraryScreens: root.libraryScreens,
            gridColumns: root.gridColumns,
            pageKey: root.pageKey
        })
    }
}
