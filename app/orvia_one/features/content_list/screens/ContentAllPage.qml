pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.App.Router
import Orvia.Features.ContentList

// The page of every view-all route: the list screen over the host made from the page's route.
// A route that names no list, or a provider this build does not have, shows the empty list.
Rectangle {
    id: root

    required property ContentListScreens contentListScreens
    // The list the route names, with its provider.
    required property contentAllRoute listRoute

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property ContentAllScreenHost host: root.contentListScreens.createScreen(root, root.listRoute, root.pageKey)

    color: Theme.background

    // Made once there is something to show (a Repeater where a Loader would refuse this file's
    // bound component in Qt 6.4).
    Repeater {
        model: root.host !== null ? 1 : 0

        ContentAllScreen {
            anchors.fill: parent
            host: root.host
        }
    }

    EmptyStateMessage {
        objectName: "contentAllNoList"
        anchors.fill: parent
        visible: root.host === null
        message: qsTrId("list_empty")
    }
}
