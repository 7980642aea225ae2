pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Detail
import Orvia.Shared
import Ui.Kit

// The cards of a detail page (the item list's Cards and Videos forms), as many to a row as the
// page's column counts say; DetailGridParts puts the page's blocks above and below them.
GridView {
    id: grid

    required property DetailBodyPage page
    readonly property bool isVideo: grid.page.base.items.form === DetailItemsModel.Videos
    property bool atTop: true

    model: grid.page.base.items
    boundsBehavior: Flickable.StopAtBounds
    onOriginYChanged: if (grid.atTop) grid.positionViewAtBeginning()
    cellWidth: grid.width / Math.max(1, grid.isVideo ? grid.page.videoColumns : grid.page.cardColumns)
    cellHeight: grid.isVideo ? grid.cellWidth * Theme.detailView.videoAspect + Theme.detailView.videoTextHeight
                             : grid.cellWidth / Theme.detailView.cardAspect
    onContentYChanged: {
        grid.atTop = grid.contentY <= grid.originY
        grid.page.base.viewScrolled(grid.contentY - grid.originY, grid.contentHeight - grid.height, grid.page.pageWidth)
    }
    onWidthChanged: grid.page.base.viewScrolled(grid.contentY - grid.originY, grid.contentHeight - grid.height, grid.page.pageWidth)
    delegate: Item {
        id: cell

        required property int index
        required property contentItemFace face

        objectName: "detailCell" + cell.index
        width: grid.cellWidth
        height: grid.cellHeight

        ContentItemCard {
            visible: !grid.isVideo
            face: cell.face
            size: cell.width - Theme.detailView.cellGap
            showSubtitle: true
            showPlaylistStats: false
            hoverActions: true
            cardHoverActions: grid.page.cardHoverActions
            onTapped: grid.page.base.blocToTapRow(cell.index)
        }
        ContentVideoGridCard {
            visible: grid.isVideo
            face: cell.face
            cardWidth: cell.width - Theme.detailView.cellGap
            showMore: true
            onTapped: grid.page.base.blocToTapRow(cell.index)
            onMoreRequested: globalPosition => grid.page.rowMoreRequested(cell.index, globalPosition)
        }
    }
}
