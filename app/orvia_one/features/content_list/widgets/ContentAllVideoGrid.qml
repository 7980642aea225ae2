pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentList

// A list's videos in the video-grid column count, each a 16:9 thumbnail and its texts, built as
// it scrolls. `model` gives the rows, `mode` how they act.
Item {
    id: root

    required property ContentAllScreenHost host
    required property ContentAllListModel model
    property int mode: ContentAllScreenHost.Normal
    property bool refreshable: true
    readonly property GridColumns gridColumns: root.host.gridColumns
    readonly property Flickable flickable: grid.view

    ContentAllListFrame {
        anchors.fill: parent
        host: root.host
        flickable: grid.view
        refreshable: root.refreshable

        EqualColumnGridView {
            id: grid

            objectName: "contentAllVideoGrid"
            anchors.fill: parent
            columns: root.gridColumns.contentAllVideoGridColumns(root.Window.width, root.gridColumns.coverLarge)
            leftPadding: Theme.grid.padding
            topPadding: Theme.grid.padding
            rightPadding: Theme.grid.padding
            bottomPadding: Theme.grid.padding
            rowExtent: grid.columnWidth * 9 / 16 + Theme.contentList.videoTextExtent
            model: root.model
            delegate: ContentAllVideoCell {
                host: root.host
                cardWidth: grid.columnWidth
                mode: root.mode
            }
        }
    }
}
