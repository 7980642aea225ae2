pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The list row of one track or video: cover (or its number), title, subtitle, the service,
// quality, hi-res, sample and explicit marks, duration, the now-playing mark, the not-playable
// mark and a more button.
//
// Interface: `face` is the model row's ContentItemFace (role "face"); `marks` the app-wide
// ContentRowMarks (the player, the streamer's playability verdicts, the toasts). Options:
// `deleteMode` (a delete button instead of the more button, raising deleteRequested(); no tap,
// no number, always playable), `trackNumber` (shown in place of the cover; -1 for none),
// `showMore` (the more button, raising moreRequested() with the press's global position, and,
// for an item with music videos, the music-video button, raising musicVideosRequested()),
// `horizontalPadding` (16 means the screen's `sideInset`). tapped() is a tap on a playable row;
// a tap on an unplayable one shows the not-playable toast instead.
Item {
    id: root

    required property contentItemFace face
    required property ContentRowMarks marks
    property bool deleteMode: false
    property int trackNumber: -1
    property bool showMore: false
    property real horizontalPadding: Theme.trackTile.sidePadding
    // pcContentSideInset of the screen's place.
    property real sideInset: Theme.trackTile.sidePadding
    readonly property bool isCurrent: rowState.isCurrent
    readonly property bool isPlaying: rowState.isPlaying
    readonly property bool isPlayable: rowState.isPlayable
    readonly property bool hovered: tile.hovered

    signal tapped()
    signal deleteRequested()
    signal moreRequested(point globalPosition)
    signal musicVideosRequested()

    implicitHeight: tile.implicitHeight

    ContentTrackRowState {
        id: rowState

        marks: root.marks
        face: root.face
        deleteMode: root.deleteMode
        onTapAccepted: root.tapped()
    }

    PcTrackTile {
        id: tile

        objectName: "contentTrackTile"
        anchors.fill: parent
        imageUrl: root.face.imageUrl
        tappable: !root.deleteMode
        placeholderAsset: root.face.placeholder
        subtitle: root.face.subtitle
        title: root.face.title
        duration: root.face.duration
        quality: root.face.quality
        bugsQuality: root.face.bugsQuality
        badgeAsset: root.face.trackBadge
        titleBadgeAsset: root.face.kugouQualityBadge
        hiresAsset: root.face.rowHiresAsset
        sampleAsset: root.face.sampleAsset
        explicitContent: root.face.isExplicit
        isCurrent: rowState.isCurrent
        isPlaying: rowState.isPlaying
        isPlayable: rowState.isPlayable
        isNetworkRemote: rowState.isNetworkRemote
        horizontalPadding: ContentCardRules.trackTilePadding(root.horizontalPadding, root.sideInset)
        trackNumber: root.deleteMode ? -1 : root.trackNumber
        trailing: root.deleteMode ? deleteButton : root.showMore ? moreButtons : null
        onTapped: rowState.tap()
    }

    Component {
        id: deleteButton

        CardDeleteButton {
            objectName: "trackDelete"
            onTapped: root.deleteRequested()
        }
    }

    Component {
        id: moreButtons

        Row {
            spacing: Theme.contentCard.trailingGap

            OrviaGestureDetector {
                objectName: "trackMusicVideo"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.face.hasMusicVideos
                width: Theme.contentCard.musicVideoSize
                height: Theme.contentCard.musicVideoSize
                behavior: OrviaGestureDetector.Opaque
                onTap: root.musicVideosRequested()

                AppImage {
                    anchors.fill: parent
                    path: "assets/images/png/video_mv.png"
                }
            }
            CardMoreButton {
                objectName: "trackMore"
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.contentCard.rowMoreSize
                height: Theme.contentCard.rowMoreSize
                iconSize: Theme.contentCard.rowMoreSize
                onPressedAt: globalPosition => root.moreRequested(globalPosition)
            }
        }
    }
}
