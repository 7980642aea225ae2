pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentList

// The list's header rows over the body the view chose (with the sort control in a row of its
// own above the bodies that take it so). In delete mode of a list that deletes favourites one
// by one, the same rows over the shown items with their delete buttons.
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

    // One body at a time, the one the view chose; in delete mode at once, the delete body. The
    // grids and the grouped bodies are made from their own files, so a list loads their types
    // only when it shows one: a track list's first show loads the files it draws.
    Item {
        id: bodies

        objectName: "contentAllChosenBody"
        anchors.top: sortHeader.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        BoundLoader {
            anchors.fill: parent
            active: root.instantDeleting
            sourceComponent: instantDeleteBody
        }

        BoundLoader {
            anchors.fill: parent
            active: !root.instantDeleting && root.view.body === ContentAllViewController.Body.Skeleton
            sourceComponent: skeleton
        }

        BoundLoader {
            anchors.fill: parent
            active: !root.instantDeleting && root.view.body === ContentAllViewController.Body.Failed
            sourceComponent: failed
        }

        BoundLoader {
            anchors.fill: parent
            active: !root.instantDeleting && root.view.body === ContentAllViewController.Body.Empty
            sourceComponent: empty
        }

        ContentAllFileBody {
            active: !root.instantDeleting && root.view.body === ContentAllViewController.Body.HistoryGrid
            file: Qt.resolvedUrl("ContentAllHistoryGrid.qml")
            properties: ({ host: root.host })
        }

        ContentAllFileBody {
            active: !root.instantDeleting && root.view.body === ContentAllViewController.Body.CategoryList
            file: Qt.resolvedUrl("ContentAllCategoryList.qml")
            properties: ({ host: root.host })
        }

        ContentAllFileBody {
            active: !root.instantDeleting && root.view.body === ContentAllViewController.Body.GroupedSections
            file: Qt.resolvedUrl("ContentAllSectionsBody.qml")
            properties: ({ host: root.host })
        }

        BoundLoader {
            anchors.fill: parent
            active: !root.instantDeleting && root.view.body === ContentAllViewController.Body.SearchEmpty
            sourceComponent: searchEmpty
        }

        ContentAllFileBody {
            active: !root.instantDeleting && root.view.body === ContentAllViewController.Body.FlatMixedGrid
            file: Qt.resolvedUrl("ContentAllTogglableBody.qml")
            properties: ({ host: root.host })
        }

        BoundLoader {
            anchors.fill: parent
            active: !root.instantDeleting && root.view.body === ContentAllViewController.Body.TrackList
            sourceComponent: tracks
        }

        BoundLoader {
            anchors.fill: parent
            active: !root.instantDeleting && root.view.body === ContentAllViewController.Body.VideoGrid
            sourceComponent: videos
        }

        ContentAllFileBody {
            active: !root.instantDeleting && root.view.body === ContentAllViewController.Body.VideoAlbumGrid
            file: Qt.resolvedUrl("ContentAllVideoAlbumGrid.qml")
            properties: ({ host: root.host })
        }

        ContentAllFileBody {
            active: !root.instantDeleting && root.view.body === ContentAllViewController.Body.CardGrid
            file: Qt.resolvedUrl("ContentAllCardGrid.qml")
            properties: ({ host: root.host, model: root.view.visibleModel,
                           showPlaylistStats: root.view.showsPlaylistStats })
        }

        ContentAllFileBody {
            active: !root.instantDeleting && root.view.body === ContentAllViewController.Body.TogglableGrid
            file: Qt.resolvedUrl("ContentAllTogglableBody.qml")
            properties: ({ host: root.host })
        }
    }

    // The skeleton of the rows or of the grid the list will show: only the one shown is made.
    Component {
        id: skeleton

        Item {
            readonly property bool rows: root.view.skeleton === ContentAllViewController.Skeleton.TrackRows

            BoundLoader {
                anchors.fill: parent
                active: parent.rows
                sourceComponent: rowSkeleton
            }

            BoundLoader {
                anchors.fill: parent
                active: !parent.rows
                sourceComponent: gridSkeleton
            }
        }
    }

    Component {
        id: rowSkeleton

        ContentListSkeleton {
            objectName: "contentAllRowSkeleton"
            sideInset: Theme.grid.sideInset
            count: Theme.contentList.skeletonCount
        }
    }

    Component {
        id: gridSkeleton

        ContentGridSkeleton {
            objectName: "contentAllGridSkeleton"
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

    // A load that failed with nothing held: its words and a retry that loads the list again
    // from its first page, still pulled to refresh.
    Component {
        id: failed

        ContentAllListFrame {
            host: root.host
            flickable: failedView

            LoadFailedView {
                id: failedView

                anchors.fill: parent
                onRetry: root.bloc.blocToFetch(true)
            }
        }
    }

    Component {
        id: empty

        ContentAllEmptyBody {
            host: root.host
            message: qsTrId("list_empty")
            playControls: root.view.emptyPlayControls
        }
    }

    Component {
        id: searchEmpty

        ContentAllEmptyBody {
            host: root.host
            message: qsTrId("content_search_empty")
        }
    }

    Component {
        id: tracks

        ContentAllPlayableBody {
            host: root.host
        }
    }

    Component {
        id: videos

        ContentAllPlayableBody {
            host: root.host
            videos: true
        }
    }

    Component {
        id: instantDeleteBody

        Item {
            id: deleteBody

            readonly property bool none: root.view.visibleModel.count === 0

            BoundLoader {
                anchors.fill: parent
                active: deleteBody.none
                sourceComponent: empty
            }
            BoundLoader {
                anchors.fill: parent
                active: !deleteBody.none && root.host.deleteLayout === ContentAllScreenHost.Tracks
                sourceComponent: deleteTracks
            }
            BoundLoader {
                anchors.fill: parent
                active: !deleteBody.none && root.host.deleteLayout === ContentAllScreenHost.Videos
                sourceComponent: deleteVideos
            }
            ContentAllFileBody {
                active: !deleteBody.none && root.host.deleteLayout === ContentAllScreenHost.Cards
                file: Qt.resolvedUrl("ContentAllCardGrid.qml")
                properties: ({ host: root.host, model: root.view.visibleModel,
                               mode: ContentAllScreenHost.InstantDelete,
                               showPlaylistStats: root.view.showsPlaylistStats })
            }
        }
    }

    Component {
        id: deleteTracks

        ContentAllTrackList {
            host: root.host
            model: root.view.visibleModel
            mode: ContentAllScreenHost.InstantDelete
        }
    }

    Component {
        id: deleteVideos

        ContentAllVideoGrid {
            host: root.host
            model: root.view.visibleModel
            mode: ContentAllScreenHost.InstantDelete
        }
    }
}
