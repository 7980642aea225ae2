pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Detail
import Orvia.Shared
import Ui.Kit

// The top of an album, playlist or mix page: the cover (an empty dark square while it is not
// known, the hi-res mark in its corner) beside the quality badge, the title, the artists (a tap
// opens one), the cloud playlist's owner and tags, the release or Kugou meta line and the
// count with its duration; the heart and more button; the wide play row. Under the band: the
// about sections, the narrow play row, the Kugou algorithm toggle and the track-count row.
Column {
    id: root

    required property DetailScreen screen
    required property real gutter
    property Component heart: null
    readonly property DetailHeaderView header: root.screen.header
    readonly property DetailViewBase base: root.screen.base

    signal viewerRequested(var images, int index)
    signal moreRequested(point globalPosition)

    topPadding: Theme.detailView.headerTop
    leftPadding: root.gutter
    rightPadding: root.gutter

    Row {
        id: band

        width: root.width - root.leftPadding - root.rightPadding
        height: Theme.detailView.headerBand
        spacing: Theme.detailView.headerGap

        Item {
            id: picture

            objectName: "detailCover"
            width: root.header.coverSize
            height: root.header.coverSize
            anchors.verticalCenter: parent.verticalCenter

            Rectangle {
                anchors.fill: parent
                visible: root.header.coverPending
                color: Theme.dialogSurface
            }
            OrviaNetworkImage {
                anchors.fill: parent
                visible: !root.header.coverPending && !root.header.playlistCover
                url: root.header.coverUrl
                placeholderAsset: root.header.placeholder
                decodeWidth: 600
            }
            OrviaGestureDetector {
                anchors.fill: parent
                visible: !root.header.coverPending && !root.header.playlistCover
                // The cover opens the picture viewer.
                Accessible.role: Accessible.Button
                Accessible.ignored: !visible
                Accessible.name: root.header.title
                Accessible.onPressAction: root.viewerRequested(root.header.coverImages, 0)
                onTap: root.viewerRequested(root.header.coverImages, 0)
            }
            DetailCoverPager {
                objectName: "detailPlaylistCover"
                anchors.fill: parent
                visible: !root.header.coverPending && root.header.playlistCover
                url: root.header.playlistCoverUrl
                placeholder: root.header.placeholder
                probe: root.screen.coverProbe
                onViewerRequested: (images, index) => root.viewerRequested(images, index)
            }
            AppImage {
                objectName: "detailHires"
                visible: root.header.hires
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                width: Theme.detailView.hiresBadge
                height: Theme.detailView.hiresBadge
                path: "assets/images/png/hires_ico1.png"
            }
        }

        Column {
            id: texts

            width: band.width - picture.width - band.spacing
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.detailView.headerLineGap

            AppImage {
                objectName: "detailQualityBadge"
                visible: root.header.qualityBadge.length > 0
                height: Theme.detailView.badgeHeight
                width: Theme.detailView.badgeHeight * 3
                path: root.header.qualityBadge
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
            OrviaGestureDetector {
                objectName: "detailArtists"
                visible: root.header.artistsText.length > 0
                Accessible.role: Accessible.Link
                Accessible.ignored: !visible
                Accessible.name: root.header.artistsText
                Accessible.onPressAction: root.header.blocToTapArtists()
                width: texts.width
                height: artists.implicitHeight
                onTap: root.header.blocToTapArtists()

                KitText {
                    id: artists

                    width: parent.width
                    text: root.header.artistsText
                    font: TextStyles.medium(Theme.detailView.headerArtistsSize)
                    wrapMode: Text.Wrap
                    maximumLineCount: 4
                    elide: Text.ElideRight
                }
            }
            Column {
                objectName: "detailOwner"
                visible: root.header.ownerShown
                width: texts.width
                spacing: Theme.detailView.headerLineGap / 2

                OrviaGestureDetector {
                    objectName: "detailOwnerRow"
                    width: parent.width
                    height: Theme.detailView.ownerAvatar
                    behavior: OrviaGestureDetector.Opaque
                    onTap: root.header.blocToOpenOwner()

                    FriendAvatar {
                        id: ownerAvatar

                        objectName: "detailOwnerAvatar"
                        anchors.verticalCenter: parent.verticalCenter
                        size: Theme.detailView.ownerAvatar
                        imageUrl: root.header.ownerAvatar
                        // The owner row's own tap opens the profile.
                        tappable: false
                    }
                    KitText {
                        objectName: "detailOwnerName"
                        anchors.left: ownerAvatar.right
                        anchors.leftMargin: Theme.detailView.headerLineGap
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.header.ownerName
                        font: TextStyles.regular(Theme.detailView.headerTextSize)
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                }
                KitText {
                    visible: root.header.shareLabel.length > 0
                    text: root.header.shareLabel
                    color: Theme.textSecondary
                    font: TextStyles.regular(Theme.detailView.headerTextSize)
                }
            }
            Flow {
                objectName: "detailTags"
                visible: root.header.tags.length > 0
                width: texts.width
                spacing: Theme.detailView.headerLineGap

                Repeater {
                    model: root.header.tags

                    Rectangle {
                        id: chip

                        required property string modelData
                        required property int index

                        objectName: "detailTag" + chip.index
                        height: Theme.detailView.tagHeight
                        width: tag.implicitWidth + 2 * Theme.detailView.tagPadding
                        radius: height / 2
                        color: Theme.dialogSurface

                        KitText {
                            id: tag

                            anchors.centerIn: parent
                            text: chip.modelData
                            font: TextStyles.regular(Theme.detailView.headerTextSize)
                        }
                        OrviaGestureDetector {
                            anchors.fill: parent
                            mouseCursor: Theme.buttonCursor
                            onTap: root.header.blocToOpenTag(chip.index)
                        }
                    }
                }
            }
            KitText {
                objectName: "detailDateLine"
                visible: root.header.dateLine.length > 0
                text: root.header.dateLine
                color: Theme.textSecondary
                font: TextStyles.regular(Theme.detailView.headerTextSize)
            }
            Flow {
                objectName: "detailInfoLine"
                visible: root.header.infoLine.length > 0 || root.header.sourceIcon.length > 0
                width: texts.width
                spacing: Theme.detailView.headerLineGap

                KitText {
                    visible: root.header.infoLine.length > 0
                    height: Theme.detailView.sourceIcon
                    verticalAlignment: Text.AlignVCenter
                    text: root.header.infoLine
                    color: Theme.textSecondary
                    font: TextStyles.regular(Theme.detailView.headerTextSize)
                }
                AppImage {
                    objectName: "detailSourceIcon"
                    visible: root.header.sourceIcon.length > 0
                    width: Theme.detailView.sourceIcon
                    height: Theme.detailView.sourceIcon
                    path: root.header.sourceIcon
                }
            }
            Row {
                objectName: "detailActions"
                spacing: Theme.detailView.stickyGap

                BoundLoader {
                    anchors.verticalCenter: parent.verticalCenter
                    active: root.heart !== null
                    sourceComponent: root.heart
                }
                CardMoreButton {
                    objectName: "detailMore"
                    visible: root.base.stickyHasMore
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
                onPlayRequested: root.base.blocToPlayAll(false)
                onShuffleRequested: root.base.blocToPlayAll(true)
            }
        }
    }

    DetailSections {
        objectName: "detailAbout"
        width: band.width
        screen: root.screen
        sections: root.screen.aboutSections
        artist: false
        gutter: 0
    }
    DetailPlayRow {
        objectName: "detailNarrowPlayRow"
        visible: !root.header.wide
        width: band.width
        wide: false
        onPlayRequested: root.base.blocToPlayAll(false)
        onShuffleRequested: root.base.blocToPlayAll(true)
    }
    OrviaGestureDetector {
        objectName: "detailKugouAlgorithm"
        visible: root.base.showsKugouAlgorithmSort
        anchors.right: parent.right
        anchors.rightMargin: root.gutter
        width: algorithm.implicitWidth
        height: Theme.detailView.iconBox
        onTap: root.base.blocToToggleKugouAlgorithm()

        Row {
            id: algorithm

            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.detailView.headerLineGap

            AppImage {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.detailView.iconSize
                height: Theme.detailView.iconSize
                path: "assets/images/png/range_ico1.png"
            }
            KitText {
                anchors.verticalCenter: parent.verticalCenter
                text: root.header.kugouAlgorithmLabel
                font: TextStyles.regular(Theme.detailView.headerTextSize)
            }
        }
    }
    DetailTrackCountRow {
        width: band.width
        screen: root.screen
    }
}
