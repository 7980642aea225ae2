pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Detail
import Orvia.Shared
import Ui.Kit

// The scrolling body of an artist page or a Kugou category page: the artist header (a round
// picture, the badge and the name; not on a category page), a Kugou artist's two order chips,
// the about sections, the narrow play row, the empty message of a category page without
// sections, and the artist's sections.
Flickable {
    id: root

    required property DetailScreen screen
    required property real gutter
    property Component heart: null
    readonly property DetailHeaderView header: root.screen.header
    readonly property DetailViewBase base: root.screen.base

    signal viewerRequested(var images, int index)
    signal moreRequested(point globalPosition)

    objectName: "detailArtistBody"
    contentWidth: width
    contentHeight: column.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    onContentYChanged: root.base.viewScrolled(root.contentY, root.contentHeight - root.height, root.width)
    onWidthChanged: root.base.viewScrolled(root.contentY, root.contentHeight - root.height, root.width)

    Column {
        id: column

        width: root.width
        topPadding: Theme.detailView.headerTop
        leftPadding: root.gutter
        rightPadding: root.gutter
        spacing: Theme.detailView.headerLineGap

        DetailArtistHeader {
            id: band

            width: column.width - column.leftPadding - column.rightPadding
            screen: root.screen
            heart: root.heart
            onViewerRequested: (images, index) => root.viewerRequested(images, index)
            onMoreRequested: globalPosition => root.moreRequested(globalPosition)
            onPlayRequested: root.base.blocToPlayAll(false)
            onShuffleRequested: root.base.blocToPlayAll(true)
        }
        PcFilterChipBar {
            objectName: "detailKugouArtistChips"
            visible: root.header.showsKugouArtistChips
            width: band.width
            labels: root.header.kugouArtistChips
            onTapped: root.screen.blocToOpenKugouArtistFilter()
        }
        DetailSections {
            width: band.width
            screen: root.screen
            sections: root.screen.aboutSections
            artist: false
            gutter: 0
        }
        DetailPlayRow {
            objectName: "detailNarrowPlayRow"
            visible: root.header.showsNarrowPlayRow
            width: band.width
            wide: false
            onPlayRequested: root.base.blocToPlayAll(false)
            onShuffleRequested: root.base.blocToPlayAll(true)
        }
        EmptyStateMessage {
            objectName: "detailCategoryEmpty"
            visible: root.screen.showsCategoryEmpty
            width: band.width
            message: qsTrId("list_empty")
        }
        DetailSections {
            objectName: "detailArtistSections"
            width: band.width
            screen: root.screen
            sections: root.screen.artistSections
            artist: true
            gutter: 0
        }
        Item {
            width: 1
            height: Theme.detailView.bottomGap
        }
    }
}
