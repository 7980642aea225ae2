import QtQuick
import Orvia.Features.Detail
import Orvia.Shared
import Ui.Kit

// Unbound: its header and footer are made by the list inside the body's own component.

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

    Loader {
        id: body

        objectName: "detailBody"
        anchors.fill: parent
        sourceComponent: root.base.body === DetailViewBase.Artist ? root.artistBody
                                                                  : root.isGrid ? gridBody
                                                                                : listBody
    }

    Component {
        id: headerBlock

        Column {
            width: root.width

            Loader {
                objectName: "containerHeader"
                width: parent.width
                active: root.containerHeader !== null && root.base.body === DetailViewBase.Container
                sourceComponent: root.containerHeader
            }
            Loader {
                objectName: "classicArtistHeader"
                width: parent.width
                active: root.classicArtistHeader !== null && root.base.body === DetailViewBase.ClassicArtist
                sourceComponent: root.classicArtistHeader
            }
        }
    }

    Component {
        id: footerBlock

        Column {
            width: root.width

            EmptyStateMessage {
                objectName: "listEmpty"
                visible: root.base.showsListEmpty
                width: parent.width
                height: root.base.showsListEmpty ? implicitHeight + 2 * Theme.detailView.emptyGap : 0
                message: qsTrId("list_empty")
            }
            Loader {
                objectName: "relatedSections"
                width: parent.width
                active: root.relatedSections !== null && root.base.body === DetailViewBase.Container
                sourceComponent: root.relatedSections
            }
            Item {
                width: parent.width
                height: Theme.detailView.bottomGap
            }
        }
    }

    Component {
        id: listBody

        Item {
            ListView {
                id: list

                objectName: "detailList"
                anchors.fill: parent
                model: root.base.items
                header: headerBlock
                footer: footerBlock
                // A list still at its top stays there while its header grows (its owner row,
                // tags and sections arrive after the first rows).
                property bool atTop: true

                boundsBehavior: Flickable.StopAtBounds
                onContentYChanged: {
                    list.atTop = list.contentY <= list.originY
                    root.base.viewScrolled(list.contentY - list.originY, list.contentHeight - list.height, root.width)
                }
                onOriginYChanged: if (list.atTop) list.positionViewAtBeginning()
                onWidthChanged: root.base.viewScrolled(list.contentY - list.originY, list.contentHeight - list.height, root.width)
                delegate: DetailItemRow {
                    required property int index

                    objectName: "detailRow" + index
                    width: list.width
                    marks: root.marks
                    gutter: root.gutter
                    onTapped: root.base.blocToTapRow(index)
                    onMoreRequested: globalPosition => root.rowMoreRequested(index, globalPosition)
                    onDiscViewAllRequested: root.base.blocToOpenDiscViewAll(index)
                }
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
            GridView {
                id: grid

                readonly property bool isVideo: root.base.items.form === DetailItemsModel.Videos

                objectName: "detailGrid"
                anchors.fill: parent
                anchors.leftMargin: root.gutter
                anchors.rightMargin: root.gutter
                model: root.base.items
                header: headerBlock
                footer: footerBlock
                property bool atTop: true

                boundsBehavior: Flickable.StopAtBounds
                onOriginYChanged: if (grid.atTop) grid.positionViewAtBeginning()
                cellWidth: grid.width / Math.max(1, grid.isVideo ? root.videoColumns : root.cardColumns)
                cellHeight: grid.isVideo ? grid.cellWidth * Theme.detailView.videoAspect + Theme.detailView.videoTextHeight
                                         : grid.cellWidth / Theme.detailView.cardAspect
                onContentYChanged: {
                    grid.atTop = grid.contentY <= grid.originY
                    root.base.viewScrolled(grid.contentY - grid.originY, grid.contentHeight - grid.height, root.width)
                }
                onWidthChanged: root.base.viewScrolled(grid.contentY - grid.originY, grid.contentHeight - grid.height, root.width)
                delegate: Item {
                    id: cell

                    required property int index
                    required property contentItemFace face

                    objectName: "detailCell" + index
                    width: grid.cellWidth
                    height: grid.cellHeight

                    ContentItemCard {
                        visible: !grid.isVideo
                        face: cell.face
                        size: cell.width - Theme.detailView.cellGap
                        showSubtitle: true
                        showPlaylistStats: false
                        hoverActions: true
                        cardHoverActions: root.cardHoverActions
                        onTapped: root.base.blocToTapRow(cell.index)
                    }
                    ContentVideoGridCard {
                        visible: grid.isVideo
                        face: cell.face
                        cardWidth: cell.width - Theme.detailView.cellGap
                        showMore: true
                        onTapped: root.base.blocToTapRow(cell.index)
                        onMoreRequested: globalPosition => root.rowMoreRequested(cell.index, globalPosition)
                    }
                }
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
        onPlayRequested: root.base.blocToStickyPlay(false)
        onShuffleRequested: root.base.blocToStickyPlay(true)
        onMoreRequested: globalPosition => root.headerMoreRequested(globalPosition)
    }

    ContentLoadingCenter {
        objectName: "detailLoading"
        z: 2
        visible: root.base.showsLoadingOverlay
        size: Theme.detailView.loadingSize
    }

    Loader {
        objectName: "playlistSync"
        z: 2
        anchors.fill: parent
        active: root.base.showsPlaylistSync && root.playlistSync !== null
        sourceComponent: root.playlistSync
    }
}
