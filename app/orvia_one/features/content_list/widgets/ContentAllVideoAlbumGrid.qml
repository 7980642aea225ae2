pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentList

// The library's video albums in their own column count, each card opening its album.
Item {
    id: root

    required property ContentAllScreenHost host
    readonly property GridColumns gridColumns: root.host.gridColumns

    ContentAllListFrame {
        anchors.fill: parent
        host: root.host
        flickable: grid.view

        EqualColumnGridView {
            id: grid

            objectName: "contentAllVideoAlbums"
            anchors.fill: parent
            columns: root.gridColumns.contentVideoAlbumGridColumns(root.Window.width,
                root.gridColumns.coverLarge, root.gridColumns.smallColumns)
            leftPadding: Theme.grid.padding
            topPadding: Theme.grid.padding
            rightPadding: Theme.grid.padding
            bottomPadding: Theme.grid.padding
            rowExtent: ContentCardRules.videoAlbumExtent(grid.columnWidth)
            model: root.host.view.visibleModel
            delegate: ContentVideoAlbumCard {
                id: album

                cardWidth: grid.columnWidth
                onTapped: root.host.blocToTapItem(ContentAllScreenHost.Normal, album.face)
            }
        }
    }
}
