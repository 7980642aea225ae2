pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Music

// One category of the division tab: for the tracks the filter chips and the play row, then
// the count and order bar, then the list under a pull-to-refresh (a skeleton while it loads).
// Tracks are rows and genres a cover grid; artists and composers follow the app's view mode,
// a cover grid or rows, both with the letter index.
Item {
    id: root

    required property MusicDivisionRoot division
    required property int category
    required property DivisionCategoryPane pane
    required property GridColumns gridColumns
    property real gutter: 0

    readonly property bool tracks: root.category === 0
    readonly property bool showIndex: root.division.indexShown[root.category] ?? false
    readonly property bool ascending: root.division.ascending[root.category] ?? true
    readonly property bool togglable: root.division.viewMode !== null
                                      && root.division.followsViewMode(root.category)
    readonly property bool rows: root.togglable && root.division.viewMode.listMode

    BoundLoader {
        anchors.fill: parent
        active: root.pane !== null && root.pane.bloc !== null
        sourceComponent: root.tracks ? trackBody : root.rows ? rowBody : gridBody
    }

    Component {
        id: viewModeToggle

        ViewModeToggleButton {
            objectName: "divisionViewMode"
            isGrid: !root.rows
            onToggled: root.division.viewMode.blocToToggleViewMode()
        }
    }

    Component {
        id: trackBody

        Item {
            FilterBar {
                id: filterBar

                objectName: "divisionFilterBar"
                width: parent.width
                filterBloc: root.division.filterBloc
                gutter: root.gutter
            }

            MusicDivisionPlayRow {
                id: playRow

                anchors.top: filterBar.bottom
                x: root.gutter
                onPlayAll: root.division.blocToPlayAll(false)
                onShuffle: root.division.blocToPlayAll(true)
            }

            CountSortBar {
                id: trackCount

                anchors.top: playRow.bottom
                width: parent.width
                wide: false
                label: root.division.countLabel(root.category, root.pane.bloc.count, root.pane.bloc.total, qsTrId(root.division.labelKeys[root.category]))
                ascending: root.ascending
                onOrderTapped: root.division.blocToToggleSort()
            }

            MusicDivisionTrackList {
                anchors.top: trackCount.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                bloc: root.pane.bloc
                showIndex: root.showIndex
                ascending: root.ascending
                gutter: root.gutter
                onTrackTapped: row => root.division.blocToOpen(root.category, row)
            }
        }
    }

    Component {
        id: gridBody

        Item {
            BoundLoader {
                id: gridToggle

                anchors.right: parent.right
                anchors.rightMargin: root.gutter
                anchors.verticalCenter: gridCount.verticalCenter
                active: root.togglable
                sourceComponent: viewModeToggle
            }

            CountSortBar {
                id: gridCount

                objectName: "divisionCount"
                anchors.left: parent.left
                anchors.right: gridToggle.left
                wide: false
                label: root.division.countLabel(root.category, root.pane.bloc.count, root.pane.bloc.total, qsTrId(root.division.labelKeys[root.category]))
                ascending: root.ascending
                onOrderTapped: root.division.blocToToggleSort()
            }

            Item {
                clip: true
                anchors.top: gridCount.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom

                MusicAlbumLetterGrid {
                    id: grid

                    objectName: "divisionGrid"
                    anchors.fill: parent
                    visible: !root.pane.bloc.loading
                    bloc: root.pane.bloc
                    gridColumns: root.gridColumns
                    showIndex: root.showIndex
                    ascending: root.ascending
                    thumbInset: Theme.music.indexBarWidth
                    cardHoverActions: root.division.cardHoverActions
                    onAlbumTapped: row => root.division.blocToOpen(root.category, row)
                }

                ContentGridSkeleton {
                    anchors.fill: parent
                    visible: root.pane.bloc.loading
                    columns: grid.gridState.columns
                    sideInset: grid.gridState.leftPadding
                }

                PullRefreshIndicator {
                    id: gridPull

                    anchors.top: parent.top
                    width: parent.width
                    flickable: grid.pullTarget
                    onRefreshRequested: root.pane.bloc.blocToRefresh().then(gridPull, () => gridPull.controller.finish())
                }
            }
        }
    }

    Component {
        id: rowBody

        Item {
            BoundLoader {
                id: rowToggle

                anchors.right: parent.right
                anchors.rightMargin: root.gutter
                anchors.verticalCenter: rowCount.verticalCenter
                sourceComponent: viewModeToggle
            }

            CountSortBar {
                id: rowCount

                objectName: "divisionCount"
                anchors.left: parent.left
                anchors.right: rowToggle.left
                wide: false
                label: root.division.countLabel(root.category, root.pane.bloc.count, root.pane.bloc.total, qsTrId(root.division.labelKeys[root.category]))
                ascending: root.ascending
                onOrderTapped: root.division.blocToToggleSort()
            }

            MusicDivisionTrackList {
                objectName: "divisionRows"
                anchors.top: rowCount.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                bloc: root.pane.bloc
                showIndex: root.showIndex
                ascending: root.ascending
                gutter: root.gutter
                onTrackTapped: row => root.division.blocToOpen(root.category, row)
            }
        }
    }
}
