pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.ContentList

// An empty list (or a search that matches nothing): the message, still pulled to refresh, with
// the play-all row above it for an empty track folder and the offline cache.
Item {
    id: root

    required property ContentAllScreenHost host
    required property string message
    property bool playControls: false

    ContentAllPlayControls {
        id: controls

        visible: root.playControls
        height: root.playControls ? Theme.contentList.playRowHeight : 0
        host: root.host
    }

    ContentAllListFrame {
        anchors.top: controls.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        host: root.host
        flickable: empty

        ScrollableEmptyView {
            id: empty

            objectName: "contentAllEmpty"
            anchors.fill: parent
            message: root.message
        }
    }
}
