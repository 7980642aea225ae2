pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentList

// The page of the genre routes: the genre page over the host made from the page's route; a
// route without a genre shows the empty list.
Rectangle {
    id: root

    required property ContentListScreens contentListScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property GenreDetailScreenHost host: root.contentListScreens.createGenreScreen(root, root.pageKey)

    color: Theme.background

    // Made once there is something to show (a Repeater where a Loader would refuse this file's
    // bound component in Qt 6.4).
    Repeater {
        model: root.host !== null ? 1 : 0

        GenreDetailView {
            anchors.fill: parent
            host: root.host
        }
    }

    EmptyStateMessage {
        objectName: "genreNoPage"
        anchors.fill: parent
        visible: root.host === null
        message: qsTrId("list_empty")
    }
}
