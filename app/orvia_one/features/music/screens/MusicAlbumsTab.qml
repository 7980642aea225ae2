pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Music

// The albums tab of the music tabs: the favourite bar ("ALL" and one chip per favourite
// folder), then the page of the folder the album filter shows. The tab screen that hosts it
// owns `albums` (and with it the filter, shared by its tabs).
Item {
    id: root

    required property MusicAlbumsRoot albums
    required property GridColumns gridColumns
    property bool wide: true
    property real gutter: 0
    property real desktopContentInset: 0

    DesktopFavoriteFolderBar {
        id: bar

        width: parent.width
        height: root.albums.favorites ? implicitHeight : 0
        visible: root.albums.favorites !== null
        bar: root.albums.favorites
    }

    MusicAlbumsView {
        objectName: "albumsView"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.albums.currentPage !== null
        page: root.albums.currentPage
        filterBloc: root.albums.filterBloc
        gridColumns: root.gridColumns
        wide: root.wide
        gutter: root.gutter
        desktopContentInset: root.desktopContentInset
    }
}
