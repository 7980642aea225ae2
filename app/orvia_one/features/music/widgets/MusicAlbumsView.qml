pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Music

// One page of the albums tab: the filter chips, the album count with the order button (side by
// side when wide, else one above the other), and the album grid under a pull-to-refresh,
// drawn as a skeleton while the first page loads.
Item {
    id: root

    required property AlbumFolderPage page
    required property MusicFilterBloc filterBloc
    required property GridColumns gridColumns
    property bool wide: true
    property real gutter: 0
    property real desktopContentInset: 0

    readonly property MusicAlbumLetterGrid grid: albumGrid

    Item {
        id: header

        width: parent.width
        height: root.wide ? Math.max(filterBar.implicitHeight, countBar.implicitHeight)
                          : filterBar.implicitHeight + countBar.implicitHeight

        FilterBar {
            id: filterBar

            anchors.left: parent.left
            anchors.right: root.wide ? countBar.left : parent.right
            anchors.top: parent.top
            filterBloc: root.filterBloc
            gutter: root.gutter
        }

        CountSortBar {
            id: countBar

            anchors.right: parent.right
            anchors.bottom: root.wide ? undefined : parent.bottom
            anchors.verticalCenter: root.wide ? filterBar.verticalCenter : undefined
            width: root.wide ? implicitWidth : parent.width
            wide: root.wide
            label: root.page.countLabel(root.page.bloc.count, root.page.bloc.total, qsTrId("apple_music_sec_albums"))
            ascending: root.page.ascending
            onOrderTapped: root.filterBloc.blocToToggleSort()
        }
    }

    Item {
        id: body

        // The rows scrolled past the top go under the header, not over it.
        clip: true
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        MusicAlbumLetterGrid {
            id: albumGrid

            anchors.fill: parent
            visible: !root.page.bloc.loading
            bloc: root.page.bloc
            gridColumns: root.gridColumns
            showIndex: root.page.showIndex
            ascending: root.page.ascending
            thumbInset: root.page.thumbInset
            desktopContentInset: root.desktopContentInset
            busy: root.page.busy
            cardHoverActions: root.page.cardHoverActions
            onAlbumTapped: row => root.page.openAlbum(row)
        }

        ContentGridSkeleton {
            objectName: "albumsSkeleton"
            anchors.fill: parent
            visible: root.page.bloc.loading
            columns: albumGrid.gridState.columns
            sideInset: albumGrid.gridState.leftPadding
        }

        PullRefreshIndicator {
            id: pull

            anchors.top: parent.top
            width: parent.width
            flickable: albumGrid.pullTarget
            onRefreshRequested: root.page.bloc.blocToRefresh().then(pull, () => pull.controller.finish())
        }
    }
}
