pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Detail
import Orvia.Shared
import Ui.Kit

// An artist page's header: the round picture (a tap opens the viewer), the badge, the name,
// the heart and the more button, and on a wide window the play row, whose play and shuffle the
// page's body decides.
Row {
    id: root

    required property DetailScreen screen
    property Component heart: null
    readonly property DetailHeaderView header: root.screen.header

    signal viewerRequested(var images, int index)
    signal moreRequested(point globalPosition)
    signal playRequested()
    signal shuffleRequested()

    objectName: "detailArtistHeader"
    visible: root.header.artistHeader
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

        width: root.width - picture.width - root.spacing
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

            BoundLoader {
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
            onPlayRequested: root.playRequested()
            onShuffleRequested: root.shuffleRequested()
        }
    }
}
