pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentList

// The months of the listening history as a grid of pictures with their titles; a tap opens
// the month's list.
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

            objectName: "contentAllHistory"
            anchors.fill: parent
            columns: root.gridColumns.contentAllGridColumns(root.Window.width,
                root.gridColumns.coverLarge, root.gridColumns.smallColumns)
            bottomPadding: Theme.grid.padding
            rowExtent: grid.columnWidth + Theme.contentList.historyTextExtent
            model: root.host.view.visibleModel
            delegate: HistoryGridCard {
                id: month

                required property contentItemFace face
                required property int index

                width: grid.columnWidth
                title: month.face.title
                pictureFile: root.host.view.historyImageAt(month.index)
                titleFont: TextStyles.regular(Theme.contentList.historyTitleSize)
                onTapped: root.host.taps.blocToOpenHistoryMonth(month.face)
            }
        }
    }
}
