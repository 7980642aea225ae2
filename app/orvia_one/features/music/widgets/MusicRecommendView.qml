pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Music

// The recommend tab: the quality filter chips, the album count with the reshuffle button, and
// the albums in random order under a pull-to-refresh, a skeleton while they load.
Item {
    id: root

    required property MusicRecommendRoot recommend
    required property GridColumns gridColumns
    property real gutter: 0

    FilterBar {
        id: filterBar

        objectName: "recommendFilterBar"
        width: parent.width
        filterBloc: root.recommend.filterBloc
        showSort: false
        gutter: root.gutter
    }

    CountReshuffleBar {
        id: countBar

        anchors.top: filterBar.bottom
        width: parent.width
        gutter: root.gutter
        label: root.recommend.bloc ? root.recommend.countLabel(root.recommend.bloc.count, qsTrId("apple_music_sec_albums")) : ""
        onReshuffle: root.recommend.blocToReshuffle()
    }

    Item {
        clip: true
        anchors.top: countBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: root.recommend.bloc !== null

        MusicAlbumLetterGrid {
            id: grid

            objectName: "recommendGrid"
            anchors.fill: parent
            visible: !root.recommend.bloc.loading
            bloc: root.recommend.bloc
            gridColumns: root.gridColumns
            cardHoverActions: root.recommend.cardHoverActions
            onAlbumTapped: row => root.recommend.openItem(row)
        }

        ContentGridSkeleton {
            objectName: "recommendSkeleton"
            anchors.fill: parent
            visible: root.recommend.bloc.loading
            columns: grid.gridState.columns
            sideInset: grid.gridState.leftPadding
        }

        PullRefreshIndicator {
            id: pull

            anchors.top: parent.top
            width: parent.width
            flickable: grid.pullTarget
            onRefreshRequested: root.recommend.bloc.blocToRefresh().then(pull, () => pull.controller.finish())
        }
    }
}
