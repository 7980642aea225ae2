pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The carousel of a module section (and its compact grid): item cards in a horizontal row,
// with their subtitles and hover actions.
//
// Interface: `state` is the section's ContentModuleSectionState (the items, the row's strip,
// the card width and the stats flag); `cardHoverActions` what the cards' hover overlays do
// of the cards; `memberId` the signed-in member's id. itemTapped() carries the tapped card's
// face.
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
    delegate: ContentItemCard {
        id: card

        objectName: "sectionCard"
        size: root.section.cardWidth
        showSubtitle: true
        showPlaylistStats: root.section.showPlaylistStats
        deleteMode: false
        hoverActions: true
        cardHoverActions: root.cardHoverActions
        memberId: root.memberId
        onTapped: root.itemTapped(card.face)
    }
}
