pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.ContentList

// A list of tracks or videos: the play-all and shuffle row, the disc chips of a multi-disc
// album, and the rows (or the video grid) of what the list shows below them.
Item {
    id: root

    required property ContentAllScreenHost host
    property bool videos: false
    readonly property ContentAllViewController view: root.host.view

    Column {
        id: head

        width: parent.width

        ContentAllPlayControls {
            host: root.host
        }

        Item {
            width: parent.width
            height: Theme.contentList.playRowGap
        }

        ContentAllDiscChips {
            objectName: "contentAllDiscChips"
            width: parent.width
            host: root.host
        }
    }

    // The body from a Repeater of one (Qt 6.4's Loader refuses this file's bound components);
    // it fills the room under the head and goes back to its top when the view asks.
    Item {
        id: body

        anchors.top: head.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Repeater {
            model: 1
            delegate: root.videos ? videoGrid : trackList
        }
    }

    Component {
        id: trackList

        ContentAllTrackList {
            id: trackBody

            anchors.fill: parent
            host: root.host
            model: root.view.visibleModel

            Connections {
                target: root.view

                function onBackToTopRequested() { trackBody.flickable.positionViewAtBeginning() }
            }
        }
    }

    Component {
        id: videoGrid

        ContentAllVideoGrid {
            id: videoBody

            anchors.fill: parent
            host: root.host
            model: root.view.visibleModel

            Connections {
                target: root.view

                function onBackToTopRequested() { videoBody.flickable.positionViewAtBeginning() }
            }
        }
    }
}
