pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Detail
import Ui.Kit

// The block below a detail page's rows or cards: the empty message or a failed load's words
// and Retry, a container's related sections, and the bottom gap. It reaches the page as
// DetailBodyHeader does.
Column {
    id: root

    readonly property DetailBodyPage page: (ListView.view as DetailList)?.page ?? (GridView.view as DetailGrid)?.page ?? null

    // A grid stands within the page's gutters, which are its cards' alone: the blocks above and
    // below them span the page, as they do over rows.
    readonly property real gutter: (GridView.view as DetailGrid) ? root.page.gutter : 0

    width: root.page.pageWidth

    EmptyStateMessage {
        id: empty

        objectName: "listEmpty"
        visible: root.page.base.showsListEmpty
        x: -root.gutter
        width: root.width
        height: root.page.base.showsListEmpty ? empty.implicitHeight + 2 * Theme.detailView.emptyGap : 0
        message: qsTrId("list_empty")
    }
    LoadFailedView {
        objectName: "detailLoadFailed"
        visible: root.page.base.showsLoadFailed
        x: -root.gutter
        width: root.width
        height: root.page.base.showsLoadFailed ? Theme.detailView.failedHeight : 0
        onRetry: root.page.base.blocToFetch()
    }
    BoundLoader {
        objectName: "relatedSections"
        x: -root.gutter
        width: root.width
        active: root.page.relatedSections !== null && root.page.base.body === DetailViewBase.Container
        sourceComponent: root.page.relatedSections
    }
    Item {
        width: root.width
        height: Theme.detailView.bottomGap
    }
}
