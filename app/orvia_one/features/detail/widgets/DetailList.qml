pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Detail

// The rows of a detail page (the item list's Rows and GroupedRows forms); DetailListParts puts
// the page's blocks above and below them. A list still at its top stays there while its header
// grows (its owner row, tags and sections arrive after the first rows).
ListView {
    id: list

    required property DetailBodyPage page
    property bool atTop: true

    model: list.page.base.items
    boundsBehavior: Flickable.StopAtBounds
    onContentYChanged: {
        list.atTop = list.contentY <= list.originY
        list.page.base.viewScrolled(list.contentY - list.originY, list.contentHeight - list.height, list.page.pageWidth)
    }
    onOriginYChanged: if (list.atTop) list.positionViewAtBeginning()
    onWidthChanged: list.page.base.viewScrolled(list.contentY - list.originY, list.contentHeight - list.height, list.page.pageWidth)
    delegate: DetailItemRow {
        id: row

        required property int index

        objectName: "detailRow" + row.index
        width: list.width
        marks: list.page.marks
        gutter: list.page.gutter
        onTapped: list.page.base.blocToTapRow(row.index)
        onMoreRequested: globalPosition => list.page.rowMoreRequested(row.index, globalPosition)
        onDiscViewAllRequested: list.page.base.blocToOpenDiscViewAll(row.index)
    }
}
