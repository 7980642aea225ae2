pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Search

// The cloud tab of the search page: the member playlists that match, as a grid of cards that
// loads further pages as it nears its end; the failure's words and a Retry when the search
// failed, the empty words when it found none. The decisions are the view's (`home`).
Item {
    id: root

    required property OrviaHomeSearchTabView home

    readonly property ContentAllBloc list: root.home.list

    ContentLoadingCenter {
        anchors.fill: parent
        size: Theme.search.loadingSize
        visible: !root.home.failed && (root.list === null || root.list.loading)
    }

    EmptyStateMessage {
        objectName: "orviaHomeSearchEmpty"
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.grid.sideInset
        visible: root.list !== null && !root.list.loading && root.list.count === 0
        message: qsTrId("list_empty")
    }

    LoadFailedView {
        anchors.fill: parent
        visible: root.home.failed
        onRetry: root.home.blocToRetry()
    }

    GridView {
        id: grid

        readonly property int columns: Math.max(2, Math.floor((width - Theme.grid.sideInset) / (Theme.contentList.sectionCardWidth + Theme.search.cardGap)))

        objectName: "orviaHomeSearchGrid"
        anchors.fill: parent
        anchors.leftMargin: Theme.grid.sideInset
        visible: root.list !== null && !root.list.loading && root.list.count > 0
        clip: true
        model: root.list !== null ? root.list.model : null
        cellWidth: Math.floor((width - Theme.grid.sideInset) / grid.columns)
        cellHeight: cellWidth + Theme.search.cardTextHeight
        bottomMargin: Theme.grid.listBottomMargin
        boundsBehavior: Flickable.StopAtBounds
        delegate: Item {
            id: cell

            required property var item
            required property var face

            width: grid.cellWidth
            height: grid.cellHeight

            ContentItemCard {
                face: cell.face
                size: grid.cellWidth - Theme.search.cardGap
                showSubtitle: true
                onTapped: root.home.blocToTap(cell.item)
            }
        }
    }

    PaginationEndFill {
        list: grid
        hasMore: root.list !== null && !root.list.hasReachedMax
        isLoadingMore: root.list !== null && root.list.loadingMore
        itemCount: root.list !== null ? root.list.count : 0
        onEndReached: if (root.list !== null) root.list.blocToLoadMore()
    }
}
