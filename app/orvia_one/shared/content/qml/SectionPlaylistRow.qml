pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The cloud playlist rows of a module section: the member's own playlists, or with
// `recentStyle` the recent and new playlists, as playlist cards in a horizontal row.
//
// Interface: `state` is the section's ContentModuleSectionState (its recentStyle flag);
// `cardHoverActions` what the cards' hover overlays do; `memberId` the signed-in member's
// id. itemTapped() carries the tapped card's face.
PcScrollRow {
    id: root

    required property ContentModuleSectionState section
    property CardHoverActions cardHoverActions: null
    property string memberId: ""

    signal itemTapped(contentItemFace face)

    rowHeight: root.section.rowHeight
    mediaHeight: root.section.rowMediaHeight
    itemWidth: root.section.rowItemWidth
    spacing: root.section.rowSpacing
    model: root.section.items
    delegate: ContentPlaylistCard {
        id: card

        objectName: "sectionPlaylist"
        recentStyle: root.section.recentStyle
        cardHoverActions: root.cardHoverActions
        memberId: root.memberId
        onTapped: root.itemTapped(card.face)
    }
}
