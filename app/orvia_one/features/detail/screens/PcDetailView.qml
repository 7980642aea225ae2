pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Detail
import Orvia.Shared
import Ui.Kit

// The desktop layout of a detail page: one scroll body (the header block, the item list in the
// form its rows choose, the empty message, the related sections), the sticky bar across the
// top once the header scrolled away on a wide window, the loading overlay and the playlist-sync
// host. Its logic is `base`'s; the detail screen hands it the parts drawn elsewhere: the header
// block `containerHeader`, a classic catalogue artist's header block `classicArtistHeader`
// (its rows are the item list all the same), the artist body `artistBody`, the related
// sections `relatedSections`, the heart `heart` and the sync host `playlistSync` (each may be
// null).
// `cardColumns` and `videoColumns` are the grids' column counts for the window's width;
// `cardHoverActions` what the grid's cards show while the pointer is over them (null: nothing).
Item {
    id: root

    required property DetailViewBase base
    required property ContentRowMarks marks
    required property int cardColumns
    required property int videoColumns
    property real gutter: 0
    property CardHoverActions cardHoverActions: null
    property Component containerHeader: null
    property Component classicArtistHeader: null
    property Component artistBody: null
    property Component relatedSections: null
    property Component heart: null
    property Component playlistSync: null
    readonly property bool isGrid: root.base.items.form === DetailItemsModel.Cards
                                   || root.base.items.form === DetailItemsModel.Videos

    signal coverTapped()
    signal headerMoreRequested(point globalPosition)
    signal rowMoreRequested(int row, point globalPosition)

    BoundLoader {
        id: body

        objectName: "detailBody"
        anchors.fill: parent
        sourceComponent: root.base.body === DetailViewBase.Artist ? root.artistBody
                                                                  : root.isGrid ? gridBody
                                                                                : listBody
    }

    DetailBodyPage {
        id: bodyPage

        base: root.base
        marks: root.marks
        pageWidth: root.width
        gutter: root.gutter
        cardColumns: root.cardColumns
        videoColumns: root.videoColumns
        cardHoverActions: root.cardHoverActions
        containerHeader: root.containerHeader
        classicArtistHeader: root.classicArtistHeader
        relatedSections: root.relatedSections
        onRowMoreRequested: (row, globalPosition) => root.rowMoreRequested(row, globalPosition)
    }

    Component {
        id: listBody

        Item {
            DetailListParts {
                id: list

                objectName: "detailList"
                anchors.fill: parent
                page: bodyPage
            }
            PaginationEndFill {
                list: list
                hasMore: root.base.hasMore
                isLoadingMore: root.base.loadingMore
                isLoading: root.base.showsLoadingOverlay
                itemCount: root.base.itemCount
                onEndReached: root.base.blocToLoadMore()
            }
        }
    }

    Component {
        id: gridBody

        Item {
            DetailGridParts {
                id: grid

                objectName: "detailGrid"
                anchors.fill: parent
                anchors.leftMargin: root.gutter
                anchors.rightMargin: root.gutter
                page: bodyPage
            }
            PaginationEndFill {
                list: grid
                hasMore: root.base.hasMore
                isLoadingMore: root.base.loadingMore
                isLoading: root.base.showsLoadingOverlay
                itemCount: root.base.itemCount
                onEndReached: root.base.blocToLoadMore()
            }
        }
    }

    DetailStickyBar {
        objectName: "stickyBar"
        z: 1
        visible: root.base.stickyShown
        anchors.top: parent.top
        width: root.width
        title: root.base.stickyTitle
        subtitle: root.base.stickySubtitle
        imageUrl: root.base.stickyImage
        round: root.base.stickyRound
        showPlayButtons: root.base.stickyPlayButtons
        showMore: root.base.stickyHasMore
        heart: root.heart
        onCoverTapped: root.coverTapped()
        onPlayRequested: root.base.blocToPlayAll(false)
        onShuffleRequested: root.base.blocToPlayAll(true)
        onMoreRequested: globalPosition => root.headerMoreRequested(globalPosition)
    }

    ContentLoadingCenter {
        objectName: "detailLoading"
        z: 2
        visible: root.base.showsLoadingOverlay
        size: Theme.detailView.loadingSize
    }

    BoundLoader {
        objectName: "playlistSync"
        z: 2
        anchors.fill: parent
        active: root.base.showsPlaylistSync && root.playlistSync !== null
        sourceComponent: root.playlistSync
    }
}
