pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Music

// A favourite folder's page on the folder tab: the albums tab's page of that folder, with its
// filter chips, count, sort toggle and letter grid, under the tabs' album filter. The folder
// tab lets go of the page before a new filter deletes it, and makes it anew.
Item {
    id: root

    required property AlbumFolderPage page
    required property MusicFilterBloc filterBloc
    required property GridColumns gridColumns

    objectName: "musicFavoriteFolderPage"

    MusicAlbumsView {
        objectName: "favoriteAlbumsView"
        anchors.fill: parent
        visible: root.page !== null
        page: root.page
        filterBloc: root.filterBloc
        gridColumns: root.gridColumns
        gutter: Theme.grid.sideInset
    }
}
