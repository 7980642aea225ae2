pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentList

// What every body of a list sits in: the fast-scroll thumb over its right edge, the next page
// asked for near its end, and, unless `refreshable` is off, pull-to-refresh at its top. The
// body names its Flickable. What a body draws above its rows (the play-all row, the sort
// control, the grid's toolbar) lies outside the frame, so the thumb starts below it.
Item {
    id: root

    required property ContentAllScreenHost host
    required property Flickable flickable
    property bool refreshable: true
    readonly property ContentAllBloc bloc: root.host.bloc
    default property alias content: area.content

    FastScrollable {
        id: area

        anchors.fill: parent
        flickable: root.flickable
    }

    PaginationEndFill {
        list: root.flickable
        hasMore: !root.bloc.hasReachedMax
        isLoadingMore: root.bloc.loadingMore
        isLoading: root.bloc.loading
        itemCount: root.bloc.count
        onEndReached: root.bloc.blocToLoadMore()
    }

    PullRefreshIndicator {
        id: pull

        objectName: "contentAllPullRefresh"
        anchors.top: parent.top
        width: parent.width
        flickable: root.flickable
        pullEnabled: root.refreshable
        onRefreshRequested: root.bloc.blocToRefresh().then(pull, () => pull.controller.finish())
    }
}
