pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Music

// The album grid over one content list (see MusicAlbumLetterGridState): covers in the content
// grid's columns, the end-of-list loader, and with `showIndex` the letter index bar and a
// thumb beside it, else the fast-scroll wrapper's own thumb. An empty list shows "list_empty"
// and can still be pulled.
Item {
    id: root

    required property ContentAllBloc bloc
    required property GridColumns gridColumns
    property bool showIndex: false
    property bool ascending: true
    property real thumbInset: 0
    property real desktopContentInset: 0
    // The busy indicator of the letter seeks (a BusyController); null: none.
    property QtObject busy: null
    // What the album cards show while the pointer is over them; null: no overlay.
    property CardHoverActions cardHoverActions: null
    readonly property MusicAlbumLetterGridState gridState: letterGrid
    readonly property Flickable view: grid.view
    // What a pull-to-refresh around the grid follows: the grid, or the empty view.
    readonly property Flickable pullTarget: root.bloc.count > 0 ? grid.view : empty

    signal albumTapped(int row)

    MusicAlbumLetterGridState {
        id: letterGrid

        bloc: root.bloc
        list: grid.view
        busy: root.busy
        gridColumns: root.gridColumns
        windowWidth: root.Window.width
        desktopContentInset: root.desktopContentInset
        showIndex: root.showIndex
        lastWidth: root.width
    }

    ScrollableEmptyView {
        id: empty

        objectName: "albumsEmpty"
        anchors.fill: parent
        visible: root.bloc.count === 0
        message: qsTrId("list_empty")
    }

    FastScrollable {
        anchors.fill: parent
        visible: root.bloc.count > 0
        flickable: grid.view
        thumbEnabled: !root.showIndex
        rightInset: root.thumbInset

        EqualColumnGridView {
            id: grid

            objectName: "albumGrid"
            anchors.fill: parent
            columns: letterGrid.columns
            leftPadding: letterGrid.leftPadding
            topPadding: letterGrid.topPadding
            rightPadding: letterGrid.rightPadding
            bottomPadding: letterGrid.bottomPadding
            rowExtent: letterGrid.rowExtent(grid.columnWidth)
            model: root.bloc.model
            delegate: MusicAlbumGridCell {
                size: grid.columnWidth
                cardHoverActions: root.cardHoverActions
                onTapped: row => root.albumTapped(row)
            }
        }
    }

    PaginationEndFill {
        list: grid.view
        threshold: letterGrid.endThreshold
        hasMore: !root.bloc.hasReachedMax
        isLoadingMore: root.bloc.loadingMore
        isLoading: root.bloc.loading
        itemCount: root.bloc.count
        gridColumns: root.gridColumns
        onEndReached: root.bloc.blocToLoadMore()
    }

    AlphabeticalIndexBar {
        objectName: "albumIndexBar"
        visible: root.showIndex && root.bloc.count > 0
        ascending: root.ascending
        onLetterChosen: letter => letterGrid.seek(letter)
    }

    FastScrollThumb {
        visible: root.showIndex && root.bloc.count > 0
        flickable: grid.view
        thumbWidth: ControlTheme.thumbWidth
        rightInset: root.thumbInset
    }

    Connections {
        target: grid.view

        function onContentYChanged() { letterGrid.scrolled() }
    }
}
