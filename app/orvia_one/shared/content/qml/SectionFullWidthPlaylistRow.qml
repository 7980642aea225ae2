pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The cloud's popular playlists: square full-width playlist cards (as wide as the section, at
// most 328) in a horizontal row, with the content actions' hover overlay. Nothing when the
// module is empty.
//
// Interface: `state` is the section's ContentModuleSectionState; `gutter` the section's
// gutter; `cardHoverActions` what the cards' hover overlays do. itemTapped() carries the
// tapped card's face.
Item {
    id: root

    required property ContentModuleSectionState section
    required property real gutter
    property CardHoverActions cardHoverActions: null
    readonly property real cardSize: root.section.playlistCardSize(root.width)

    signal itemTapped(contentItemFace face)

    implicitHeight: root.section.itemCount > 0 ? row.implicitHeight : 0

    PcScrollRow {
        id: row

        visible: root.section.itemCount > 0
        width: root.width
        rowHeight: root.cardSize
        mediaHeight: root.cardSize
        itemWidth: root.cardSize
        spacing: Theme.section.sidePadding
        gutter: root.gutter
        model: root.section.items
        delegate: FullWidthPlaylistCard {
            id: card

            required property contentItemFace face

            objectName: "sectionFullWidthPlaylist"
            size: root.cardSize
            imageUrl: card.face.imageUrl
            title: card.face.title
            ownerName: card.face.subtitle
            sourceBadgeAsset: card.face.sourceBadge
            placeholderAsset: card.face.placeholder
            bottomPadding: Theme.section.fullWidthTitleGap
            ownerGap: Theme.section.fullWidthOwnerGap
            hoverOverlay: root.cardHoverActions !== null ? actionsOverlay : null
            onTapped: root.itemTapped(card.face)

            Component {
                id: actionsOverlay

                CardHoverActionsOverlay {
                    anchors.fill: parent
                    actions: root.cardHoverActions
                    face: card.face
                    openOnTap: true
                    onOpenRequested: root.itemTapped(card.face)
                }
            }
        }
    }
}
