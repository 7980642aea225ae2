pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.OrviaTube

// The page of "/orvia_tube/channel": the channel page made from the page's route (its channel
// id). Without the video source the page stays black.
Rectangle {
    id: root

    required property OrviaTubeScreens orviaTubeScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property ZiruzIruzChannelDetailScreen channel:
        root.orviaTubeScreens.createChannelScreen(root, root.pageKey)

    color: "black"

    // Made once the page has its screen (a Repeater where a Loader would refuse this file's bound
    // component in Qt 6.4).
    Item {
        objectName: "channelDetailView"
        anchors.fill: parent

        Repeater {
            model: root.channel !== null ? 1 : 0

            ZiruzIruzChannelDetailView {
                anchors.fill: parent
                screen: root.channel
            }
        }
    }
}
