import QtQuick
import Ui.Kit
import Orvia.Features.Detail

// Unbound: the screen's view hands its parts to Loaders.

// The page of every content detail route: the detail screen made from the page's route (its
// item and provider). A route without an item, or with a provider this build does not have,
// shows an empty page.
Rectangle {
    id: root

    required property DetailScreens detailScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property DetailScreen detail: root.detailScreens.createScreen(root, root.pageKey)

    color: Theme.background

    Loader {
        objectName: "detailScreenView"
        anchors.fill: parent
        active: root.detail !== null
        sourceComponent: DetailScreenView {
            screen: root.detail
        }
    }
}
