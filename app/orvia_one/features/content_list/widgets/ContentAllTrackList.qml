pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentList

// A list's tracks as rows built as it scrolls; `model` gives the rows (the shown tracks, or all
// items in the selection body) and `mode` how they act. The last row has room below it.
Item {
    id: root

    required property ContentAllScreenHost host
    required property ContentAllListModel model
    property int mode: ContentAllScreenHost.Normal
    property bool refreshable: true
    readonly property Flickable flickable: list
    // Whether the list has been moved: rows past the view are built ahead only from then on,
    // so the first page builds the rows it shows and no more.
    property bool moved: false

    ContentAllListFrame {
        anchors.fill: parent
        host: root.host
        flickable: list
        refreshable: root.refreshable

        ListView {
            id: list

            objectName: "contentAllTracks"
            anchors.fill: parent
            clip: true
            model: root.model
            reuseItems: true
            cacheBuffer: root.moved
                         ? Theme.contentList.trackRowHeight * Theme.contentList.skeletonCount : 0
            boundsBehavior: Flickable.DragOverBounds
            delegate: ContentAllTrackRow {
                width: ListView.view.width
                host: root.host
                mode: root.mode
                last: index === ListView.view.count - 1
            }
        }
    }

    Connections {
        target: list
        enabled: !root.moved

        function onMovementStarted() { root.moved = true }
    }

    Connections {
        target: list
        enabled: root.host.artistViewport.active

        function onContentYChanged() { root.reportViewport() }
        function onHeightChanged() { root.reportViewport() }
    }

    Component.onCompleted: root.reportViewport()

    function reportViewport() {
        root.host.artistViewport.blocToReportViewport(1, Theme.contentList.trackRowHeight,
            list.contentY, list.height)
    }
}
