pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// A cloud playlist as the module section's playlist card: the kit's playlist card, or with
// `recentStyle` its recently-played card (the owner after "By ", no stats), with the playlist
// line under the title. Always 200 wide.
//
// Interface: `face` is the model row's ContentItemFace; `cardHoverActions` what its hover
// overlay does (a tap on its dimmed background opens the playlist: `hoverBackgroundTap`), or
// `hoverOverlay` a caller's own overlay; `memberId` the signed-in member's id. tapped() opens
// the playlist.
Item {
    id: root

    required property contentItemFace face
    property bool recentStyle: false
    property Component hoverOverlay: null
    property CardHoverActions cardHoverActions: null
    property string memberId: ""
    readonly property bool hoverBackgroundTap: true
    readonly property bool hoverShowsHeart: true
    readonly property Component shownHoverOverlay: root.hoverOverlay !== null
                                                   ? root.hoverOverlay
                                                   : root.cardHoverActions !== null ? actionsOverlay
                                                                                    : null

    signal tapped()

    implicitWidth: Theme.playlistCard.width
    implicitHeight: Theme.playlistCard.height

    // One of the two cards, each from a Repeater of one or none (Qt 6.4's Loader refuses this
    // file's bound components).
    Repeater {
        model: root.recentStyle ? 0 : 1
        delegate: standard
    }

    Repeater {
        model: root.recentStyle ? 1 : 0
        delegate: recent
    }

    Component {
        id: standard

        PlaylistCard {
            objectName: "contentPlaylistCard"
            imageUrl: root.face.imageUrl
            title: root.face.title
            subtitleComponent: line
            sourceBadgeAsset: root.face.sourceBadge
            placeholderAsset: root.face.placeholder
            hoverOverlay: root.shownHoverOverlay
            onTapped: root.tapped()
        }
    }

    Component {
        id: recent

        RecentPlaylistCard {
            objectName: "contentRecentPlaylistCard"
            imageUrl: root.face.imageUrl
            title: root.face.title
            subtitleComponent: line
            sourceBadgeAsset: root.face.sourceBadge
            placeholderAsset: root.face.placeholder
            hoverOverlay: root.shownHoverOverlay
            onTapped: root.tapped()
        }
    }

    Component {
        id: actionsOverlay

        CardHoverActionsOverlay {
            anchors.fill: parent
            actions: root.cardHoverActions
            face: root.face
            openOnTap: root.hoverBackgroundTap
            onOpenRequested: root.tapped()
        }
    }

    Component {
        id: line

        PlaylistSubtitle {
            width: parent ? parent.width : 0
            face: root.face
            showStats: !root.recentStyle
            byPrefix: root.recentStyle
            memberId: root.memberId
        }
    }
}
