import QtQuick
import Ui.Kit
import Orvia.Features.Kugou

// Unbound: Qt 6.4 cannot build a bound file's inline components from a Loader.

// The router's page of this Kugou screen: the screen over the controller made from the page's
// route. A route without its argument shows an empty page.
Rectangle {
    id: root

    required property KugouSubPages kugouSubPages

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property KugouFreeListenController controller: root.kugouSubPages.createFreeListen(root, root.pageKey)

    color: Theme.background

    Loader {
        anchors.fill: parent
        active: root.controller !== null
        sourceComponent: KugouFreeListenScreen {
            controller: root.controller
        }
    }
}
