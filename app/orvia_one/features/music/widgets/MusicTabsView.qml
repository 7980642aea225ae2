pragma ComponentBehavior: Bound


import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Music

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

            // The pages the screen has, each made by a Repeater (a Loader would refuse this
            // file's bound components in Qt 6.4).
            Item {
                objectName: "musicHomeTab"

                Repeater {
                    model: root.screen.home !== null ? 1 : 0

                    MusicHomeScreen {
                        id: home

                        anchors.fill: parent
                        view: root.screen.home
                        gutter: root.gutter
                        cloudSection: Component {
                            MusicHomeOrviaSectionView {
                                width: parent ? parent.width : 0
                                section: home.view.cloud
                                gutter: home.gutter
                            }
                        }
                    }
                }
            }

            Item {
                objectName: "musicRecommendTab"

                Repeater {
                    model: root.screen.recommend !== null ? 1 : 0

                    MusicRecommendView {
                        anchors.fill: parent
                        recommend: root.screen.recommend
                        gridColumns: root.gridColumns
                        gutter: root.gutter
                    }
                }
            }

            Item {
                objectName: "musicAlbumsTab"

                Repeater {
                    model: root.screen.albums !== null ? 1 : 0

                    MusicAlbumsTab {
                        anchors.fill: parent
                        albums: root.screen.albums
                        gridColumns: root.gridColumns
                        gutter: root.gutter
                    }
                }
            }

            Item {
                objectName: "musicDivisionTab"

                Repeater {
                    model: root.screen.division !== null ? 1 : 0

                    MusicDivisionView {
                        anchors.fill: parent
                        division: root.screen.division
                        gridColumns: root.gridColumns
                        gutter: root.gutter
                    }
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

            Item {
                objectName: "musicMyTab"

                Repeater {
                    model: root.screen.my !== null ? 1 : 0

                    MusicMyView {
                        anchors.fill: parent
                        my: root.screen.my
                        gutter: root.gutter
                    }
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
