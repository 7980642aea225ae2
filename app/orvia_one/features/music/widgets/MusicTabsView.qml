
import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Music

// Unbound: Qt 6.4's Loader refuses a bound file's inline components, and this file's Loaders
// make its own.

// The seven music tabs: the tab bar in a 48-high app bar over the pages, which stay alive
// while hidden. Pages change only through the tab bar.
Item {
    id: root

    required property MusicTabsScreen screen
    required property GridColumns gridColumns
    property real gutter: Theme.grid.sideInset

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrviaAppBar {
            Layout.fillWidth: true
            implicitHeight: ControlTheme.underlineTabHeight
            gutter: 0
            title: OrviaTabBar {
                id: tabBar

                objectName: "musicTabBar"
                labels: root.screen.labelKeys.map(key => qsTrId(key))
                leadingInset: root.gutter
                onTabChosen: index => root.screen.blocToSelectTab(index)
            }
        }

        OrviaTabBarView {
            id: pages

            objectName: "musicTabPages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            // A page scrolled up stays below the tab bar instead of being drawn over it.
            clip: true
            currentIndex: root.screen.index

            Loader {
                objectName: "musicHomeTab"
                active: root.screen.home !== null
                sourceComponent: MusicHomeScreen {
                    id: home

                    view: root.screen.home
                    gutter: root.gutter
                    cloudSection: Component {
                        MusicHomeOrviaSectionView {
                            section: home.view.cloud
                            gutter: home.gutter
                        }
                    }
                }
            }

            Loader {
                objectName: "musicRecommendTab"
                active: root.screen.recommend !== null
                sourceComponent: MusicRecommendView {
                    recommend: root.screen.recommend
                    gridColumns: root.gridColumns
                    gutter: root.gutter
                }
            }

            Loader {
                objectName: "musicAlbumsTab"
                active: root.screen.albums !== null
                sourceComponent: MusicAlbumsTab {
                    albums: root.screen.albums
                    gridColumns: root.gridColumns
                    gutter: root.gutter
                }
            }

            Loader {
                objectName: "musicDivisionTab"
                active: root.screen.division !== null
                sourceComponent: MusicDivisionView {
                    division: root.screen.division
                    gridColumns: root.gridColumns
                    gutter: root.gutter
                }
            }

            MusicPageSlot {
                objectName: "musicFolderTab"
                source: root.screen.folderPage
                properties: root.screen.folderPageProperties
            }

            MusicPageSlot {
                objectName: "musicMediaLibraryTab"
                source: root.screen.mediaLibraryPage
                properties: root.screen.mediaLibraryPageProperties
            }

            Loader {
                objectName: "musicMyTab"
                active: root.screen.my !== null
                sourceComponent: MusicMyView {
                    my: root.screen.my
                    gutter: root.gutter
                }
            }
        }
    }

    // A jump back to the first tab (a change of streamer) comes from the screen.
    Binding {
        target: tabBar
        property: "currentIndex"
        value: root.screen.index
    }
}
