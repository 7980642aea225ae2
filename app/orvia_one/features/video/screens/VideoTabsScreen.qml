pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Video

// The video tabs: albums, genres, folders, the member's favourites and the media library,
// with the tab bar in a 48-high app bar over the pages, which stay alive while hidden. Pages
// change only through the tab bar.
Item {
    id: root

    required property VideoTabsScreens videoTabsScreens
    required property bool inMediaHub
    required property GridColumns gridColumns
    readonly property VideoTabsScreenState tabsScreen: root.videoTabsScreens.createScreen(root, root.inMediaHub)

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    objectName: "videoTabsScreen"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrviaAppBar {
            Layout.fillWidth: true
            implicitHeight: ControlTheme.underlineTabHeight
            title: OrviaTabBar {
                id: tabBar

                objectName: "videoTabBar"
                labels: root.tabsScreen.tabs.tabKeys.map(key => qsTrId(key))
                leadingInset: Theme.grid.sideInset
                onTabChosen: index => root.tabsScreen.tabs.selectTab(index)
            }
        }

        OrviaTabBarView {
            objectName: "videoTabPages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: root.tabsScreen.tabs.currentTab

            VideoContentGridView {
                objectName: "videoAlbumsTab"
                grid: root.tabsScreen.albums
                gridColumns: root.gridColumns
            }

            VideoGenreView {
                objectName: "videoGenresTab"
                genres: root.tabsScreen.genres
            }

            VideoPageSlot {
                objectName: "videoFolderTab"
                source: root.tabsScreen.folderPage
                properties: root.tabsScreen.folderPageProperties
            }

            VideoMyView {
                objectName: "videoMyTab"
                screen: root.tabsScreen
                gridColumns: root.gridColumns
            }

            VideoPageSlot {
                objectName: "videoMediaLibraryTab"
                source: root.tabsScreen.mediaLibraryPage
                properties: root.tabsScreen.mediaLibraryPageProperties
            }
        }
    }

    // A jump back to the albums (a change of streamer) comes from the screen.
    Binding {
        target: tabBar
        property: "currentIndex"
        value: root.tabsScreen.tabs.currentTab
    }
}
