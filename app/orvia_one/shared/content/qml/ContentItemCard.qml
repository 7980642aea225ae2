pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The square cover card of one content item in grids and rows: the cover (round for artists,
// a blurred frame for the video services' and Qobuz's playlists), the source badge, the title
// with its Kugou, hi-res and sample marks, and the subtitle (a playlist's own line).
//
// Interface: `face` is the model row's ContentItemFace (role "face"); `size` the card's width
// and the cover's edge. Options: `showSubtitle`, `showPlaylistStats`, `deleteMode` (no tap; a
// delete button instead, which raises deleteRequested()), `hoverActions` (the title overlay
// and, over the cover, the hover overlay: the one `cardHoverActions` drives, which reads
// `hoverBackgroundTap` and `hoverShowsHeart` below, or a caller's own `hoverActionsOverlay`),
// `customPlay` (the caller plays the item itself: the overlay then offers only its play
// button, raising playRequested(), and `hoverTrailing`), `memberId` (the signed-in member's
// id, for the own-playlist rules). `hoverBackgroundTap` follows the card rules unless the
// caller sets it (a file card, whose tap plays it, keeps that tap under the overlay).
// tapped() is the card's tap (never in delete mode; while the hover overlay shows, only a tap
// on its dimmed layer when `hoverBackgroundTap`).
Item {
    id: root

    required property contentItemFace face
    required property real size
    property bool showSubtitle: true
    property bool showPlaylistStats: false
    property bool deleteMode: false
    property bool hoverActions: false
    property Component hoverActionsOverlay: null
    property CardHoverActions cardHoverActions: null
    property bool customPlay: false
    property Component hoverTrailing: null
    property string memberId: ""
    property bool hoverBackgroundTap: ContentCardRules.hoverBackgroundTap(root.face,
                                                                         root.customPlay)
    readonly property bool hoverShowsHeart: !root.customPlay
    readonly property Component shownHoverOverlay: root.hoverActionsOverlay !== null
                                                   ? root.hoverActionsOverlay
                                                   : root.cardHoverActions !== null ? actionsOverlay
                                                                                    : null
    readonly property bool showsHoverOverlay: card.showsHoverOverlay
    readonly property bool showsTitleOverlay: card.showsTitleOverlay

    signal tapped()
    signal deleteRequested()
    signal playRequested()

    width: root.size
    implicitWidth: root.size
    implicitHeight: card.implicitHeight

    MediaCard {
        id: card

        objectName: "contentItemCard"
        size: root.size
        imageUrl: root.face.imageUrl
        title: root.face.title
        subtitle: root.face.cardSubtitle
        subtitleComponent: root.face.showsPlaylistSubtitle ? playlistLine : null
        circular: root.face.isArtist
        sourceBadgeAsset: root.face.sourceBadge
        hiresBadgeAsset: root.face.cardHiresAsset
        kugouBadgeAsset: root.face.kugouQualityBadge
        sampleBadgeAsset: root.face.sampleAsset
        placeholderAsset: root.face.placeholder
        showSubtitle: root.showSubtitle
        hoverOverlay: root.hoverActions ? root.shownHoverOverlay : null
        titleOverlay: root.hoverActions
        overlaySubtitleText: ContentCardRules.overlaySubtitle(root.face, root.memberId)
        coverComponent: root.face.blurredCover ? blurredCover : null
        tappable: !root.deleteMode
        onTapped: root.tapped()
    }

    Component {
        id: actionsOverlay

        CardHoverActionsOverlay {
            anchors.fill: parent
            actions: root.cardHoverActions
            face: root.face
            playOnly: !root.hoverShowsHeart
            ownPlay: root.customPlay
            openOnTap: root.hoverBackgroundTap
            moreButton: root.hoverTrailing
            onPlayRequested: root.playRequested()
            onOpenRequested: root.tapped()
        }
    }

    Component {
        id: playlistLine

        PlaylistSubtitle {
            width: parent ? parent.width : 0
            face: root.face
            showStats: root.showPlaylistStats
            byPrefix: false
            memberId: root.memberId
        }
    }

    Component {
        id: blurredCover

        BlurredCover {
            anchors.fill: parent
            imageUrl: root.face.imageUrl
            usable: root.face.hasUsableImage
            innerInsetHorizontal: ContentCardRules.blurInsetHorizontal(root.face, root.size)
            innerInsetVertical: ContentCardRules.blurInsetVertical(root.face, root.size)
            innerRadius: ContentCardRules.blurInnerRadius(root.face)
        }
    }

    CardDeleteButton {
        objectName: "cardDelete"
        visible: root.deleteMode
        x: root.size - width
        y: Theme.contentCard.deleteTop
        onTapped: root.deleteRequested()
    }
}
