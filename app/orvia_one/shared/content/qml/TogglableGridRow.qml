pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// One row of the togglable grid's list: the kit's track row with the item's cover, title,
// subtitle (a playlist's own line instead), service badge, hi-res, sample and quality marks,
// the now-playing and not-playable marks, and a more button. No duration or other track
// marks.
//
// Interface: `face` the row's ContentItemFace and `position` its place (model roles); `marks`
// the app-wide ContentRowMarks; `showPlaylistStats`; `sideInset` the screen's side inset;
// `memberId` the signed-in member's id. tapped() is a tap on a playable row (an unplayable
// one shows the not-playable toast); moreRequested() carries the press's global position.
Item {
    id: root

    required property contentItemFace face
    required property int position
    required property ContentRowMarks marks
    property bool showPlaylistStats: false
    property real sideInset: Theme.trackTile.sidePadding
    property string memberId: ""
    readonly property bool isCurrent: rowState.isCurrent
    readonly property bool isPlaying: rowState.isPlaying
    readonly property bool isPlayable: rowState.isPlayable

    signal tapped()
    signal moreRequested(point globalPosition)

    implicitHeight: tile.implicitHeight

    ContentTrackRowState {
        id: rowState

        marks: root.marks
        face: root.face
        deleteMode: false
        onTapAccepted: root.tapped()
    }

    PcTrackTile {
        id: tile

        objectName: "togglableRow"
        anchors.fill: parent
        tappable: true
        imageUrl: root.face.imageUrl
        placeholderAsset: root.face.placeholder
        title: root.face.title
        subtitle: root.face.cardSubtitle
        subtitleComponent: root.face.showsPlaylistSubtitle ? playlistLine : null
        badgeAsset: root.face.trackBadge
        hiresAsset: root.face.rowHiresAsset
        sampleAsset: root.face.sampleAsset
        quality: root.face.quality
        isCurrent: rowState.isCurrent
        isPlaying: rowState.isPlaying
        isPlayable: rowState.isPlayable
        horizontalPadding: root.sideInset
        trailing: moreButton
        onTapped: rowState.tap()
    }

    Component {
        id: playlistLine

        PlaylistSubtitle {
            width: parent ? parent.width : 0
            face: root.face
            showStats: root.showPlaylistStats
            byPrefix: false
            likeIconSize: Theme.section.rowLikeIconSize
            memberId: root.memberId
        }
    }

    Component {
        id: moreButton

        CardMoreButton {
            objectName: "togglableMore"
            width: Theme.section.rowMoreSize + 2 * Theme.section.rowMorePadding
            height: Theme.section.rowMoreSize + 2 * Theme.section.rowMorePadding
            iconSize: Theme.section.rowMoreSize
            onPressedAt: globalPosition => root.moreRequested(globalPosition)
        }
    }
}
