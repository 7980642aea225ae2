import QtQuick
import Ui.Kit
import Orvia.Features.ContentList

// Unbound: Qt 6.4 cannot build a bound file's inline components from a Loader ("outside its
// creation context"), and this file hands its bodies to Loaders.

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

    Loader {
        id: body

        anchors.top: head.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        sourceComponent: root.videos ? videoGrid : trackList
    }

    Component {
        id: trackList

        ContentAllTrackList {
            host: root.host
            model: root.view.visibleModel
        }
    }

    Component {
        id: videoGrid

        ContentAllVideoGrid {
            host: root.host
            model: root.view.visibleModel
        }
    }

    Connections {
        target: root.view

        function onBackToTopRequested() { body.item.flickable.positionViewAtBeginning() }
    }
}
