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

        Row {
            id: band

            objectName: "detailArtistHeader"
            visible: root.header.artistHeader
            width: column.width - column.leftPadding - column.rightPadding
            height: Theme.detailView.headerBand
            spacing: Theme.detailView.headerGap

            Item {
                id: picture

                anchors.verticalCenter: parent.verticalCenter
                width: root.header.coverSize
                height: root.header.coverSize

                OrviaNetworkImage {
                    objectName: "detailArtistPicture"
                    anchors.fill: parent
                    circle: true
                    url: root.header.coverUrl
                    placeholderAsset: root.header.placeholder
                    decodeWidth: 600
                }
                DetailRoundCorners {
                    objectName: "detailArtistRound"
                }
                OrviaGestureDetector {
                    anchors.fill: parent
                    onTap: root.viewerRequested(root.header.coverImages, 0)
                }
            }
            Column {
                id: texts

                width: band.width - picture.width - band.spacing
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.detailView.headerLineGap

                AppImage {
                    visible: root.header.badge.length > 0
                    height: Theme.detailView.badgeHeight
                    width: Theme.detailView.badgeHeight * 3
                    path: root.header.badge
                }
                KitText {
                    objectName: "detailTitle"
                    width: texts.width
                    text: root.header.title
                    font: TextStyles.bold(root.header.titleSize)
                    wrapMode: Text.Wrap
                    maximumLineCount: root.header.titleLines
                    elide: Text.ElideRight
                }
                Row {
                    spacing: Theme.detailView.stickyGap

                    Loader {
                        anchors.verticalCenter: parent.verticalCenter
                        active: root.heart !== null
                        sourceComponent: root.heart
                    }
                    CardMoreButton {
                        objectName: "detailMore"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Theme.detailView.iconBox
                        height: Theme.detailView.iconBox
                        iconSize: Theme.detailView.iconSize
                        onPressedAt: globalPosition => root.moreRequested(globalPosition)
                    }
                }
                DetailPlayRow {
                    objectName: "detailWidePlayRow"
                    visible: root.header.wide
                    width: texts.width
                    wide: true
                    onPlayRequested: root.screen.blocToPlayAll(false)
                    onShuffleRequested: root.screen.blocToPlayAll(true)
                }
            }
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
            onPlayRequested: root.screen.blocToPlayAll(false)
            onShuffleRequested: root.screen.blocToPlayAll(true)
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
