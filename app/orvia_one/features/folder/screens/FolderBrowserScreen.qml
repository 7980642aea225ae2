pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Folder

// The folder tab of the music and the video section: the favourite bar, then the source list
// or the selected favourite's page. The page's view (made for it, gone with it) loads the
// sources, polls the scan counts every 5 s and holds every rule. The network-only page has
// neither the bar nor the DLNA row.
Item {
    id: root

    required property FolderScreens folderScreens
    // "MUSIC" or "VIDEO": which browsers the rows open.
    required property string mediaType
    // The media library's network-source page: no DLNA row, no favourites.
    property bool networkOnly: false
    // Replace the network and share routes when given.
    property string networkRoute: ""
    property string smbRoute: ""
    // The host's pages of favourites; null: a favourite shows that it has none.
    property FavoriteFolderPages favoritePages: null

    readonly property FolderView view: root.folderScreens.createView(
        root, root.mediaType, root.networkOnly, root.networkRoute, root.smbRoute, root.favoritePages)

    objectName: "folderBrowserScreen"

    Binding {
        target: root.view
        property: "shown"
        value: root.visible
    }

    DesktopFavoriteFolderBar {
        id: bar

        width: parent.width
        height: root.view.favoritesShown ? implicitHeight : 0
        visible: root.view.favoritesShown
        bar: root.view.favorites
    }

    // The all page, then one page per favourite (keyed by the pager's fingerprint and the
    // path: a new fingerprint makes them anew). A favourite's page is made the first time it
    // shows and kept while other chips are selected.
    StackLayout {
        objectName: "folderPages"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        currentIndex: root.view.favoritesShown ? root.view.pager.currentIndex : 0

        FolderMenuPage {
            view: root.view
        }

        Repeater {
            model: root.view.pager ? root.view.pager.pages : null

            delegate: Item {
                id: favoritePage

                required property string path
                required property bool live

                objectName: "favoriteFolderPage"

                Loader {
                    objectName: "favoriteFolderPageLoader"
                    anchors.fill: parent
                    active: favoritePage.live && root.view.pager.pageFile.toString().length > 0
                    onActiveChanged: {
                        if (active)
                            setSource(root.view.pager.pageFile, root.view.pager.pageProperties(favoritePage.path))
                    }
                    Component.onCompleted: {
                        if (active)
                            setSource(root.view.pager.pageFile, root.view.pager.pageProperties(favoritePage.path))
                    }
                }

                EmptyStateMessage {
                    anchors.fill: parent
                    visible: root.view.pager.pageFile.toString().length === 0
                    message: qsTrId("list_empty")
                }
            }
        }
    }
}
