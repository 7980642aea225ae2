pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Kugou

// The Kugou recommendations tab: the filter bar over a paged grid of curated albums; the
// skeleton while nothing is loaded, the empty view after a failure or with nothing found, and
// a small busy mark under the grid while more is loading or the list refreshes.
Item {
    id: root

    required property KugouTabScreens kugouTabScreens
    // The screen's tab control and this page's place in it, for the feed-tab refresh.
    property FeedTabController tabs: null
    property int tabIndex: 0

    readonly property KugouRecommendTab tab:
        root.kugouTabScreens ? root.kugouTabScreens.createRecommend(root) : null
    readonly property KugouRecommendBloc bloc: root.tab ? root.tab.bloc : null
    readonly property real gutter: OrviaCardMetrics.contentGapOf(root.Window.width)

    Component.onCompleted: root.tab?.bindFeedTab(root.tabs, root.tabIndex)

    FeedModuleSkeleton {
        objectName: "recommendSkeleton"
        anchors.fill: parent
        visible: root.bloc !== null && root.bloc.skeleton
        gutter: root.gutter
        sideInset: root.gutter
    }

    ScrollableEmptyView {
        id: empty

        objectName: "recommendEmpty"
        anchors.fill: parent
        anchors.topMargin: root.bloc !== null && root.bloc.loaded ? bar.height + bar.y : 0
        visible: root.bloc !== null && (root.bloc.failed || (root.bloc.loaded && !root.bloc.showsGrid))
        message: qsTrId("list_empty")
    }

    PcFilterChipBar {
        id: bar

        objectName: "recommendFilterBar"
        x: root.gutter
        y: KugouTabMetrics.chipBarTop
        width: root.width - 2 * root.gutter
        visible: root.bloc !== null && root.bloc.loaded
        barHeight: KugouTabMetrics.chipBarHeight
        labels: root.bloc ? root.bloc.chips : []
        onTapped: globalPosition => filter.openAt(globalPosition)
    }

    EqualColumnGridView {
        id: grid

        objectName: "recommendGrid"
        anchors.top: bar.bottom
        anchors.bottom: busy.visible ? busy.top : parent.bottom
        width: parent.width
        visible: root.bloc !== null && root.bloc.showsGrid
        columns: root.tab ? root.tab.columnsFor(root.width) : KugouTabMetrics.minimumColumns
        leftPadding: KugouTabMetrics.gridSidePadding
        rightPadding: KugouTabMetrics.gridSidePadding
        topPadding: KugouTabMetrics.gridTopPadding
        bottomPadding: KugouTabMetrics.gridBottomPadding
        crossAxisSpacing: KugouTabMetrics.gridColumnGap
        mainAxisSpacing: KugouTabMetrics.gridRowGap
        model: root.bloc ? root.bloc.items : null
        delegate: KugouPerfectionCard {
            id: card

            required property int index

            objectName: "recommendCard"
            size: grid.columnWidth
            onTapped: root.tab.openItem(card.index)
        }
    }

    PaginationEndFill {
        list: grid.view
        hasMore: root.bloc !== null && root.bloc.hasMore
        isLoadingMore: root.bloc !== null && root.bloc.loadingMore
        itemCount: grid.view.count
        onEndReached: root.bloc.blocToLoadMore()
    }

    OrviaLoadingIndicator {
        id: busy

        objectName: "recommendBusy"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: KugouTabMetrics.busySize
        height: KugouTabMetrics.busySize
        visible: root.bloc !== null && root.bloc.busy
    }

    PullRefreshIndicator {
        id: pull

        width: parent.width
        flickable: grid.visible ? grid.view : empty
        onRefreshRequested: root.bloc.blocToFetch(false).then(pull, () => pull.controller.finish())
    }

    KugouPerfectionFilterPopover {
        id: filter

        tab: root.tab
    }
}
