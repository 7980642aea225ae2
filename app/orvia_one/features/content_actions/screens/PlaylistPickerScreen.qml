pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentActions

// The add-to-playlist picker, a page of the shown shell branch: the search field over a grid of
// the member's cloud playlists led by the create tile, a grid placeholder until the first page
// has come. Every rule is its view controller's, made for this page by PlaylistScreens.
Item {
    id: root

    required property PlaylistScreens screens
    required property int request
    required property GridColumns gridColumns
    readonly property PlaylistPickerViewController view: root.screens.createPickerView(root, root.request)
    readonly property PlaylistPickerBloc bloc: root.view.bloc
    readonly property int columns: root.gridColumns.contentAllGridColumns(root.Window.width,
        root.gridColumns.coverLarge, root.gridColumns.smallColumns)

    objectName: "playlistPickerScreen"

    OrviaAppBar {
        id: bar

        width: parent.width
        titleKey: "more_add_playlist"
    }

    OrviaSearchField {
        id: search

        objectName: "playlistPickerSearch"
        anchors.top: bar.bottom
        anchors.topMargin: Theme.playlistEdit.searchTop
        x: Theme.playlistEdit.sideInset
        width: parent.width - 2 * Theme.playlistEdit.sideInset
        clearable: true
        onTextEdited: root.view.editQuery(search.text)
        onCleared: root.view.clearQuery()
    }

    ContentGridSkeleton {
        objectName: "playlistPickerSkeleton"
        anchors.top: search.bottom
        anchors.topMargin: Theme.playlistEdit.gridTop
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.bloc.loadingInitial
        columns: root.columns
        sideInset: Theme.playlistEdit.sideInset
        count: 12
        aspectRatio: 0.72
    }

    FastScrollable {
        anchors.top: search.bottom
        anchors.topMargin: Theme.playlistEdit.gridTop
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !root.bloc.loadingInitial
        flickable: grid.view

        EqualColumnGridView {
            id: grid

            objectName: "playlistPickerGrid"
            anchors.fill: parent
            columns: root.columns
            leftPadding: Theme.playlistEdit.sideInset
            rightPadding: Theme.playlistEdit.sideInset
            rowExtent: root.gridColumns.contentCardGridExtent(grid.columnWidth)
            model: root.bloc.playlists

            delegate: Item {
                id: cell

                required property int index
                required property bool isCreate
                required property string title
                required property string subtitle
                required property string imageUrl
                required property string placeholder

                width: grid.columnWidth
                height: grid.rowHeight

                CreatePlaylistTile {
                    visible: cell.isCreate
                    size: cell.width
                    onTapped: root.view.choose(cell.index)
                }

                MediaCard {
                    objectName: "playlistPickerCard"
                    visible: !cell.isCreate
                    size: cell.width
                    title: cell.title
                    subtitle: cell.subtitle
                    imageUrl: cell.imageUrl
                    placeholderAsset: cell.placeholder
                    tappable: true
                    onTapped: root.view.choose(cell.index)
                }
            }
        }
    }

    Connections {
        target: grid.view

        function onContentYChanged() {
            root.view.scrolled(grid.view);
        }
    }
}
