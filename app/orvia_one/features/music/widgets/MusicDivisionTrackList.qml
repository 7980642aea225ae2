pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Music

// The division tab's tracks as rows over their content list: the end-of-list loader, the
// letter index bar when the filter allows it (else the fast-scroll thumb), a row skeleton
// while the first page loads and "list_empty" for an empty list, both pullable.
Item {
    id: root

    required property ContentAllBloc bloc
    property bool showIndex: false
    property bool ascending: true
    property real gutter: 0

    signal trackTapped(int row)

    ContentListSkeleton {
        objectName: "divisionTrackSkeleton"
        anchors.fill: parent
        visible: root.bloc.loading
        sideInset: root.gutter
    }

    ScrollableEmptyView {
        id: empty

        objectName: "divisionTracksEmpty"
        anchors.fill: parent
        visible: !root.bloc.loading && root.bloc.count === 0
        message: qsTrId("list_empty")
    }

    FastScrollable {
        anchors.fill: parent
        visible: !root.bloc.loading && root.bloc.count > 0
        flickable: list
        thumbEnabled: !root.showIndex
        rightInset: root.showIndex ? Theme.music.indexBarWidth : 0

        ListView {
            id: list

            objectName: "divisionTrackList"
            anchors.fill: parent
            anchors.rightMargin: root.showIndex ? Theme.music.indexBarWidth : 0
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            model: root.bloc.model
            delegate: Item {
                id: row

                required property int index
                required property string title
                required property string subtitle
                required property string imageUrl
                required property bool placeholder

                width: list.width
                height: tile.implicitHeight

                PcTrackTile {
                    id: tile

                    width: parent.width
                    visible: !row.placeholder
                    horizontalPadding: root.gutter
                    title: row.title
                    subtitle: row.subtitle
                    imageUrl: row.imageUrl
                    tappable: true
                    onTapped: root.trackTapped(row.index)
                }

                SkeletonBox {
                    objectName: "trackPlaceholder"
                    visible: row.placeholder
                    x: root.gutter
                    width: parent.width - 2 * root.gutter
                    height: parent.height
                }
            }
        }
    }

    PaginationEndFill {
        list: list
        hasMore: !root.bloc.hasReachedMax
        isLoadingMore: root.bloc.loadingMore
        isLoading: root.bloc.loading
        itemCount: root.bloc.count
        onEndReached: root.bloc.blocToLoadMore()
    }

    AlphabeticalIndexBar {
        objectName: "divisionTrackIndexBar"
        visible: root.showIndex && root.bloc.count > 0
        ascending: root.ascending
        onLetterChosen: letter => root.bloc.blocToSeekLetter(letter, 1).then(list, position => list.positionViewAtIndex(Math.max(position, 0), ListView.Beginning))
    }

    PullRefreshIndicator {
        id: pull

        anchors.top: parent.top
        width: parent.width
        flickable: root.bloc.count > 0 ? list : empty
        onRefreshRequested: root.bloc.blocToRefresh().then(pull, () => pull.controller.finish())
    }
}
