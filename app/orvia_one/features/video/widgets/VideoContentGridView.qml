pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Video

// One grid of the video library: its skeleton while loading, "list_empty" without items, else
// the cards (video album cards for the albums, content cards otherwise), paged at the end and
// refreshed by a pull.
Item {
    id: root

    required property VideoContentGrid grid
    required property GridColumns gridColumns
    // The grid goes before this view does (the my tab's on signing out): until then it reads
    // as an empty one.
    readonly property ContentAllBloc bloc: root.grid ? root.grid.bloc : null
    readonly property bool albumLayout: root.grid !== null && root.grid.albumLayout
    readonly property int columns: root.albumLayout
        ? root.gridColumns.contentVideoAlbumGridColumns(root.Window.width,
              root.gridColumns.coverLarge, root.gridColumns.smallColumns)
        : root.gridColumns.contentAllGridColumns(root.Window.width,
              root.gridColumns.coverLarge, root.gridColumns.smallColumns)

    ContentGridSkeleton {
        objectName: "videoGridSkeleton"
        anchors.fill: parent
        visible: root.bloc !== null && root.bloc.loading
        columns: root.columns
        sideInset: Theme.grid.padding
        aspectRatio: root.albumLayout ? VideoTabsStyle.albumCellAspect
                                           : VideoTabsStyle.cardCellAspect
    }

    ScrollableEmptyView {
        objectName: "videoGridEmpty"
        anchors.fill: parent
        visible: root.bloc === null || (!root.bloc.loading && root.bloc.count === 0)
        message: qsTrId("list_empty")
    }

    FastScrollable {
        anchors.fill: parent
        visible: root.bloc !== null && !root.bloc.loading && root.bloc.count > 0
        flickable: cells.view

        EqualColumnGridView {
            id: cells

            objectName: "videoGrid"
            anchors.fill: parent
            columns: root.columns
            leftPadding: Theme.grid.padding
            topPadding: root.albumLayout ? Theme.grid.padding : 0
            rightPadding: Theme.grid.padding
            bottomPadding: Theme.grid.padding
            crossAxisSpacing: root.albumLayout ? VideoTabsStyle.albumColumnGap
                                                    : VideoTabsStyle.cardColumnGap
            mainAxisSpacing: VideoTabsStyle.rowGap
            rowExtent: root.albumLayout ? ContentCardRules.videoAlbumExtent(cells.columnWidth)
                                             : root.gridColumns.contentCardGridExtent(cells.columnWidth)
            model: root.bloc ? root.bloc.model : null
            delegate: VideoGridCell {
                albumLayout: root.albumLayout
                cellWidth: cells.columnWidth
                onTapped: row => root.grid.blocToTap(row)
            }
        }
    }

    PaginationEndFill {
        list: cells.view
        hasMore: root.bloc !== null && !root.bloc.hasReachedMax
        isLoadingMore: root.bloc !== null && root.bloc.loadingMore
        isLoading: root.bloc !== null && root.bloc.loading
        itemCount: root.bloc ? root.bloc.count : 0
        onEndReached: root.bloc.blocToLoadMore()
    }

    PullRefreshIndicator {
        id: pull

        anchors.top: parent.top
        width: parent.width
        flickable: cells.view
        onRefreshRequested: root.bloc.blocToRefresh().then(pull, () => pull.controller.finish())
    }
}
