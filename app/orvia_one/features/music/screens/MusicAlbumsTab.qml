pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Music

// The albums tab of the music tabs: the page of the folder the album filter shows. The tab
// screen that hosts it owns `albums` (and with it the filter, shared by its tabs).
Item {
    id: root

    required property MusicAlbumsRoot albums
    required property GridColumns gridColumns
    property bool wide: true
    property real gutter: 0
    property real desktopContentInset: 0

    MusicAlbumsView {
        objectName: "albumsView"
        anchors.fill: parent
        visible: root.albums.currentPage !== null
        page: root.albums.currentPage
        filterBloc: root.albums.filterBloc
        gridColumns: root.gridColumns
        wide: root.wide
        gutter: root.gutter
        desktopContentInset: root.desktopContentInset
    }
}
