pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Detail
import Orvia.Shared
import Ui.Kit

// One detail page on the desktop: the page view with the parts it is handed (the container
// header, a classic catalogue artist's header, the artist body, the related sections, the
// heart) and, over it while open, the Kugou artist filter. Every rule is the screen's.
Item {
    id: root

    required property DetailScreen screen
    readonly property DetailHeaderView header: root.screen.header

    onWidthChanged: root.header.setWindowWidth(root.width)
    Component.onCompleted: root.header.setWindowWidth(root.width)

    PcDetailView {
        id: view

        anchors.fill: parent
        base: root.screen.base
        marks: root.screen.marks
        cardColumns: root.screen.gridColumns ? root.screen.gridColumns.desktopContentGridColumns(root.width, root.screen.gridColumns.coverLarge) : 1
        videoColumns: root.screen.gridColumns ? root.screen.gridColumns.contentAllVideoGridColumns(root.width, root.screen.gridColumns.coverLarge) : 1
        gutter: OrviaCardMetrics.contentGapOf(root.width)
        cardHoverActions: root.screen.sections !== null ? root.screen.sections.cardHoverActions : null
        containerHeader: containerHeader
        classicArtistHeader: classicArtistHeader
        artistBody: artistBody
        relatedSections: root.screen.sections !== null ? relatedSections : null
        heart: heartButton
        onHeaderMoreRequested: globalPosition => root.screen.blocToShowHeaderMore(globalPosition)
        onCoverTapped: viewer.openWith(root.header.coverImages, 0)
        onRowMoreRequested: (row, globalPosition) => root.screen.blocToShowRowMore(row, globalPosition)
    }

    Component {
        id: containerHeader

        DetailContainerHeader {
            screen: root.screen
            gutter: view.gutter
            heart: heartButton
            onMoreRequested: globalPosition => root.screen.blocToShowHeaderMore(globalPosition)
            onViewerRequested: (images, index) => viewer.openWith(images, index)
        }
    }

    // The artist header playing the page's rows as the header's play decision does, then the
    // count and the play time; no narrow play row.
    Component {
        id: classicArtistHeader

        Column {
            id: classicBlock

            topPadding: Theme.detailView.headerTop
            leftPadding: view.gutter
            rightPadding: view.gutter
            spacing: Theme.detailView.headerLineGap

            DetailArtistHeader {
                id: classicHeader

                width: classicBlock.width - classicBlock.leftPadding - classicBlock.rightPadding
                screen: root.screen
                heart: heartButton
                onViewerRequested: (images, index) => viewer.openWith(images, index)
                onMoreRequested: globalPosition => root.screen.blocToShowHeaderMore(globalPosition)
                onPlayRequested: root.screen.base.blocToPlayAll(false)
                onShuffleRequested: root.screen.base.blocToPlayAll(true)
            }
            DetailTrackCountRow {
                objectName: "detailClassicCountRow"
                width: classicHeader.width
                screen: root.screen
            }
        }
    }

    Component {
        id: artistBody

        DetailArtistBody {
            screen: root.screen
            gutter: view.gutter
            heart: heartButton
            onMoreRequested: globalPosition => root.screen.blocToShowHeaderMore(globalPosition)
            onViewerRequested: (images, index) => viewer.openWith(images, index)
        }
    }

    Component {
        id: relatedSections

        DetailSections {
            screen: root.screen
            sections: root.screen.relatedSections
            artist: false
            gutter: view.gutter
        }
    }

    Component {
        id: heartButton

        Row {
            DetailHeartButton {
                base: root.screen.base
                screen: root.screen
            }
            BoundLoader {
                objectName: "detailLikeButton"
                active: root.screen.likeButton !== null
                sourceComponent: PlaylistLikeButton {
                    button: root.screen.likeButton
                }
            }
        }
    }

    FullScreenImageViewer {
        id: viewer

        objectName: "detailImageViewer"
    }

    BoundLoader {
        objectName: "kugouArtistFilter"
        z: 3
        anchors.fill: parent
        active: root.screen.kugouFilter !== null
        sourceComponent: KugouArtistFilterScreen {
            filter: root.screen.kugouFilter
        }
    }
}
