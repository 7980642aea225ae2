pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Detail
import Ui.Kit

// The block above a detail page's rows or cards: the container's header block, or a classic
// catalogue artist's, as the page's body is. The list or grid it heads sets its own attached
// view (the other one stays null), through which it reaches the page.
Column {
    id: root

    readonly property DetailBodyPage page: (ListView.view as DetailList)?.page ?? (GridView.view as DetailGrid)?.page ?? null

    // A grid stands within the page's gutters, which are its cards' alone: the blocks above and
    // below them span the page, as they do over rows.
    readonly property real gutter: (GridView.view as DetailGrid) ? root.page.gutter : 0

    width: root.page.pageWidth

    BoundLoader {
        objectName: "containerHeader"
        x: -root.gutter
        width: root.width
        active: root.page.containerHeader !== null && root.page.base.body === DetailViewBase.Container
        sourceComponent: root.page.containerHeader
    }
    BoundLoader {
        objectName: "classicArtistHeader"
        x: -root.gutter
        width: root.width
        active: root.page.classicArtistHeader !== null && root.page.base.body === DetailViewBase.ClassicArtist
        sourceComponent: root.page.classicArtistHeader
    }
}
