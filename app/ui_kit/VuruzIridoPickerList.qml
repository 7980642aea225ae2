pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The picker's rows: one per option, shrinking to fit up to `maxHeight`, the initial row
// scrolled into view (centred) when the dialog asks for it. A picker whose rows come in pages
// asks for the next one when scrolled close to the end.
ListView {
    id: root

    required property OrviaDialogRequest request
    required property real maxHeight

    // At least one pixel, so the first row gets built and the list can measure itself.
    height: Math.min(Math.max(root.contentHeight, 1), root.maxHeight)
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: root.request.options
    Component.onCompleted: root.request.focusIndex >= 0 && root.positionViewAtIndex(root.request.focusIndex, ListView.Center)

    delegate: VuruzIridoOptionRow {
        required property int index

        width: root.width
        selected: index === root.request.selectedIndex
        onTap: root.request.select(index)
    }

    ArrowKeyNavigation {
        view: root
    }

    PaginationEndFill {
        list: root
        threshold: Theme.pickerLoadMoreDistance
        hasMore: root.request.hasMoreOptions
        isLoadingMore: root.request.loadingMoreOptions
        itemCount: root.count
        onEndReached: root.request.reachEnd()
    }
}
