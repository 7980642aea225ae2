pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentList

// The list's header rows over the body the view chose (with the sort control in a row of its
// own above the bodies that take it so). In delete mode of a list that deletes favourites one
// by one, the same rows over the shown items with their delete buttons.
//
// Each body comes from a Repeater of one or none, where a Loader would refuse this file's bound
// components (Qt 6.4), and fills its parent.
Item {
    id: root

    required property ContentAllScreenHost host
    readonly property ContentAllViewController view: root.host.view
    readonly property ContentAllBloc bloc: root.host.bloc
    readonly property GridColumns gridColumns: root.host.gridColumns
    readonly property bool instantDeleting: root.bloc.deleteMode && root.host.instantDelete

    ContentAllHeaderRows {
        id: header

        width: parent.width
        host: root.host
    }

    ContentAllSortHeader {
        id: sortHeader

        anchors.top: header.bottom
        width: parent.width
        visible: root.view.sortHeaded && !root.instantDeleting
                 && root.view.sortControl !== ContentAllViewController.SortControl.NoSort
        view: root.view
    }

    // One body at a time, the one the view chose; in delete mode at once, the delete body.
    Item {
        id: bodies

        objectName: "contentAllChosenBody"
        anchors.top: sortHeader.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        Repeater {
            model: root.instantDeleting ? 1 : 0
            delegate: instantDeleteBody
        }

        Repeater {
            model: !root.instantDeleting && root.view.body === ContentAllViewController.Body.Skeleton ? 1 : 0
            delegate: skeleton
        }

        Repeater {
            model: !root.instantDeleting && root.view.body === ContentAllViewController.Body.Empty ? 1 : 0
            delegate: empty
        }

        Repeater {
            model: !root.instantDeleting && root.view.body === ContentAllViewController.Body.HistoryGrid ? 1 : 0
            delegate: historyGrid
        }

        Repeater {
            model: !root.instantDeleting && root.view.body === ContentAllViewController.Body.CategoryList ? 1 : 0
            delegate: categoryList
        }

        Repeater {
            model: !root.instantDeleting && root.view.body === ContentAllViewController.Body.GroupedSections ? 1 : 0
            delegate: sections
        }

        Repeater {
            model: !root.instantDeleting && root.view.body === ContentAllViewController.Body.SearchEmpty ? 1 : 0
            delegate: searchEmpty
        }

        Repeater {
            model: !root.instantDeleting && root.view.body === ContentAllViewController.Body.FlatMixedGrid ? 1 : 0
            delegate: togglable
        }

        Repeater {
            model: !root.instantDeleting && root.view.body === ContentAllViewController.Body.TrackList ? 1 : 0
            delegate: tracks
        }

        Repeater {
            model: !root.instantDeleting && root.view.body === ContentAllViewController.Body.VideoGrid ? 1 : 0
            delegate: videos
        }

        Repeater {
            model: !root.instantDeleting && root.view.body === ContentAllViewController.Body.VideoAlbumGrid ? 1 : 0
            delegate: videoAlbums
        }

        Repeater {
            model: !root.instantDeleting && root.view.body === ContentAllViewController.Body.CardGrid ? 1 : 0
            delegate: cards
        }

        Repeater {
            model: !root.instantDeleting && root.view.body === ContentAllViewController.Body.TogglableGrid ? 1 : 0
            delegate: togglable
        }
    }

    Component {
        id: skeleton

        Item {
            anchors.fill: parent

            ContentListSkeleton {
                objectName: "contentAllRowSkeleton"
                anchors.fill: parent
                visible: root.view.skeleton === ContentAllViewController.Skeleton.TrackRows
                sideInset: Theme.grid.sideInset
                count: Theme.contentList.skeletonCount
            }

            ContentGridSkeleton {
                objectName: "contentAllGridSkeleton"
                anchors.fill: parent
                visible: root.view.skeleton !== ContentAllViewController.Skeleton.TrackRows
                sideInset: Theme.grid.padding
                count: Theme.contentList.skeletonCount
                columns: root.view.skeleton === ContentAllViewController.Skeleton.VideoAlbumGrid
                         ? root.gridColumns.contentVideoAlbumGridColumns(root.Window.width,
                               root.gridColumns.coverLarge, root.gridColumns.smallColumns)
                         : root.gridColumns.contentAllGridColumns(root.Window.width,
                               root.gridColumns.coverLarge, root.gridColumns.smallColumns)
                aspectRatio: root.view.skeleton === ContentAllViewController.Skeleton.VideoAlbumGrid
                             ? Theme.contentList.videoAlbumSkeletonAspect
                             : Theme.contentList.gridSkeletonAspect
            }
        }
    }

    Component {
        id: empty

        ContentAllEmptyBody {
            anchors.fill: parent
            host: root.host
            message: qsTrId("list_empty")
            playControls: root.view.emptyPlayControls
        }
    }

    Component {
        id: searchEmpty

        ContentAllEmptyBody {
            anchors.fill: parent
            host: root.host
            message: qsTrId("content_search_empty")
        }
    }

    Component {
        id: historyGrid

        ContentAllHistoryGrid {
            anchors.fill: parent
            host: root.host
        }
    }

    Component {
        id: categoryList

        ContentAllCategoryList {
            anchors.fill: parent
            host: root.host
        }
    }

    Component {
        id: sections

        ContentAllSectionsBody {
            anchors.fill: parent
            host: root.host
        }
    }

    Component {
        id: tracks

        ContentAllPlayableBody {
            anchors.fill: parent
            host: root.host
        }
    }

    Component {
        id: videos

        ContentAllPlayableBody {
            anchors.fill: parent
            host: root.host
            videos: true
        }
    }

    Component {
        id: videoAlbums

        ContentAllVideoAlbumGrid {
            anchors.fill: parent
            host: root.host
        }
    }

    Component {
        id: cards

        ContentAllCardGrid {
            anchors.fill: parent
            host: root.host
            model: root.view.visibleModel
            showPlaylistStats: root.view.showsPlaylistStats
        }
    }

    Component {
        id: togglable

        ContentAllTogglableBody {
            anchors.fill: parent
            host: root.host
        }
    }

    Component {
        id: instantDeleteBody

        Item {
            id: deleteBody

            readonly property bool none: root.view.visibleModel.count === 0

            anchors.fill: parent

            Repeater {
                model: deleteBody.none ? 1 : 0
                delegate: empty
            }
            Repeater {
                model: !deleteBody.none && root.host.deleteLayout === ContentAllScreenHost.Tracks ? 1 : 0
                delegate: deleteTracks
            }
            Repeater {
                model: !deleteBody.none && root.host.deleteLayout === ContentAllScreenHost.Videos ? 1 : 0
                delegate: deleteVideos
            }
            Repeater {
                model: !deleteBody.none && root.host.deleteLayout === ContentAllScreenHost.Cards ? 1 : 0
                delegate: deleteCards
            }
        }
    }

    Component {
        id: deleteTracks

        ContentAllTrackList {
            anchors.fill: parent
            host: root.host
            model: root.view.visibleModel
            mode: ContentAllScreenHost.InstantDelete
        }
    }

    Component {
        id: deleteVideos

        ContentAllVideoGrid {
            anchors.fill: parent
            host: root.host
            model: root.view.visibleModel
            mode: ContentAllScreenHost.InstantDelete
        }
    }

    Component {
        id: deleteCards

        ContentAllCardGrid {
            anchors.fill: parent
            host: root.host
            model: root.view.visibleModel
            mode: ContentAllScreenHost.InstantDelete
            showPlaylistStats: root.view.showsPlaylistStats
        }
    }
}
