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

    readonly property FolderView view: root.folderScreens.createView(
        root, root.mediaType, root.networkOnly, root.networkRoute, root.smbRoute)

    objectName: "folderBrowserScreen"

    Binding {
        target: root.view
        property: "shown"
        value: root.visible
    }

    DesktopFavoriteFolderBar {
        id: bar

        width: parent.width
        height: root.view.favorites ? implicitHeight : 0
        visible: root.view.favorites !== null
        bar: root.view.favorites
    }

    StackLayout {
        objectName: "folderPages"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        currentIndex: root.view.favorites ? root.view.favorites.selectedIndex : 0

        FolderMenuPage {
            view: root.view
        }

        Repeater {
            model: root.view.favorites ? root.view.favorites.pagePaths.slice(1) : []

            delegate: Item {
                id: favoritePage

                required property string modelData

                objectName: "favoriteFolderPage"

                Loader {
                    anchors.fill: parent
                    active: root.view.favoritePageFile.toString().length > 0
                    Component.onCompleted: {
                        if (active)
                            setSource(root.view.favoritePageFile,
                                root.view.favoritePageProperties(favoritePage.modelData))
                    }
                }
            }
        }
    }
}
