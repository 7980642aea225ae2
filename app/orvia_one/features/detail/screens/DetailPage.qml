pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Detail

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

    // Made once there is something to show (a Repeater where a Loader would refuse this file's
    // bound component in Qt 6.4).
    Item {
        objectName: "detailScreenView"
        anchors.fill: parent

        Repeater {
            model: root.detail !== null ? 1 : 0

            DetailScreenView {
                anchors.fill: parent
                screen: root.detail
            }
        }
    }
}
