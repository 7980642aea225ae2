pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// A video of a module section's video row: the kit's 16 : 9 video card with its duration chip.
//
// Interface: `face` is the model row's ContentItemFace; `cardWidth` the card's width;
// `cardHoverActions` what its hover overlay does (only its buttons act), or `hoverOverlay` a
// caller's own overlay. tapped() opens the
// video; moreRequested() carries the press's global position.
Item {
    id: root

    required property contentItemFace face
    required property real cardWidth
    property Component hoverOverlay: null
    property CardHoverActions cardHoverActions: null
    readonly property bool hoverBackgroundTap: false
    readonly property bool hoverShowsHeart: true
    readonly property Component shownHoverOverlay: root.hoverOverlay !== null
                                                   ? root.hoverOverlay
                                                   : root.cardHoverActions !== null ? actionsOverlay
                                                                                    : null

    signal tapped()
    signal moreRequested(point globalPosition)

    implicitWidth: root.cardWidth
    implicitHeight: card.implicitHeight

    VideoCard {
        id: card

        objectName: "contentVideoCard"
        thumbnailUrl: root.face.imageUrl
        title: root.face.title
        subtitle: root.face.subtitle
        durationLabel: root.face.duration
        cardWidth: root.cardWidth
        sourceBadgeAsset: root.face.sourceBadge
        placeholderAsset: root.face.placeholder
        hoverOverlay: root.shownHoverOverlay
        onTapped: root.tapped()
        onMoreTapped: globalPosition => root.moreRequested(globalPosition)
    }

    Component {
        id: actionsOverlay

        CardHoverActionsOverlay {
            anchors.fill: parent
            actions: root.cardHoverActions
            face: root.face
            openOnTap: root.hoverBackgroundTap
        }
    }
}
