pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// Asks for the next page of a paged list once when the user has scrolled close to its end,
// or when the loaded rows do not fill the view. Lay it next to the list and point `list` at
// the vertical Flickable (a carousel inside the list never reaches it).
Item {
    id: root

    required property Flickable list
    property real threshold: -1
    property bool hasMore: true
    property bool isLoadingMore: false
    property bool isLoading: false
    property int itemCount: 0
    property GridColumns gridColumns: null

    signal endReached()

    PaginationEndFillController {
        id: controller

        threshold: root.threshold
        hasMore: root.hasMore
        isLoadingMore: root.isLoadingMore
        isLoading: root.isLoading
        itemCount: root.itemCount
        gridColumns: root.gridColumns
        window: root.Window.window
        hasMetrics: root.list !== null && root.list.height > 0
        maxExtent: root.list ? root.list.contentHeight + root.list.topMargin
                               + root.list.bottomMargin - root.list.height : 0
        pixels: root.list ? root.list.contentY - root.list.originY + root.list.topMargin : 0
        viewport: root.list ? root.list.height : 0
        onEndReached: root.endReached()
        Component.onCompleted: controller.start()
    }

    Connections {
        target: root.list

        function onContentHeightChanged() { controller.metricsChanged() }
        function onHeightChanged() { controller.metricsChanged() }
        function onContentYChanged() { controller.scrolled() }
        function onMovementEnded() { controller.scrolled() }
    }
}
