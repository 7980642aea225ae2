import QtQuick
import Ui.Kit
import Orvia.Features.OrviaTube

// Unbound: Qt 6.4's Loader refuses a bound file's inline components, and this file's Loaders
// make its own.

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

    Loader {
        objectName: "channelDetailView"
        anchors.fill: parent
        active: root.channel !== null
        sourceComponent: ZiruzIruzChannelDetailView {
            screen: root.channel
        }
    }
}
