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

    width: root.page.pageWidth

    BoundLoader {
        objectName: "containerHeader"
        width: root.width
        active: root.page.containerHeader !== null && root.page.base.body === DetailViewBase.Container
        sourceComponent: root.page.containerHeader
    }
    BoundLoader {
        objectName: "classicArtistHeader"
        width: root.width
        active: root.page.classicArtistHeader !== null && root.page.base.body === DetailViewBase.ClassicArtist
        sourceComponent: root.page.classicArtistHeader
    }
}
