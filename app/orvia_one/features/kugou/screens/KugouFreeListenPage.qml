pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Kugou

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

    // Made once there is something to show (a Repeater where a Loader would refuse this file's
    // bound component in Qt 6.4).
    Repeater {
        model: root.controller !== null ? 1 : 0

        KugouFreeListenScreen {
            anchors.fill: parent
            controller: root.controller
        }
    }
}
