import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentList

// Unbound: Qt 6.4 cannot build a bound file's inline components from a Loader ("outside its
// creation context"), and this file hands its bodies to Loaders.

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

    Loader {
        anchors.fill: parent
        active: root.host !== null
        sourceComponent: GenreDetailView {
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
