pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentList

// A list's grid of cards in the content-grid column count, each cell a cover and two lines
// of text, built as it scrolls. `model` gives the rows (the shown items, or all items in
// the selection body); `mode` how the cards act. Reports the artists in view for the lists
// that fill artist pictures that way.
Item {
    id: root

    required property ContentAllScreenHost host
    required property ContentAllListModel model
    property int mode: ContentAllScreenHost.Normal
    property bool showPlaylistStats: false
    property bool refreshable: true
    readonly property GridColumns gridColumns: root.host.gridColumns
    readonly property int columns: root.gridColumns.contentAllGridColumns(root.Window.width,
        root.gridColumns.coverLarge, root.gridColumns.smallColumns)
    readonly property Flickable flickable: grid.view

    ContentAllListFrame {
        anchors.fill: parent
        host: root.host
        flickable: grid.view
        refreshable: root.refreshable

        EqualColumnGridView {
            id: grid

            objectName: "contentAllGrid"
            anchors.fill: parent
            columns: root.columns
            leftPadding: Theme.grid.padding
            topPadding: Theme.grid.padding
            rightPadding: Theme.grid.padding
            bottomPadding: Theme.grid.padding
            rowExtent: root.gridColumns.contentCardGridExtent(grid.columnWidth)
            model: root.model
            delegate: ContentAllCardCell {
                host: root.host
                size: grid.columnWidth
                mode: root.mode
                showPlaylistStats: root.showPlaylistStats
            }
        }
    }

    Connections {
        target: grid.view
        enabled: root.host.artistViewport.active

        function onContentYChanged() { root.reportViewport() }
        function onHeightChanged() { root.reportViewport() }
        function onCellHeightChanged() { root.reportViewport() }
    }

    Component.onCompleted: root.reportViewport()

    function reportViewport() {
        root.host.artistViewport.blocToReportViewport(root.columns, grid.view.cellHeight,
            grid.view.contentY, grid.view.height)
    }
}
