pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The video row of a module section: 16 : 9 video cards in a horizontal row.
//
// Interface: `state` is the section's ContentModuleSectionState; `cardHoverActions` what
// the cards' hover overlays do. itemTapped() carries the tapped card's face; moreRequested()
// the card's face, its position and the press's global position.
PcScrollRow {
    id: root

    required property ContentModuleSectionState section
    property CardHoverActions cardHoverActions: null

    signal itemTapped(contentItemFace face)
    signal moreRequested(contentItemFace face, int position, point globalPosition)

    rowHeight: root.section.rowHeight
    mediaHeight: root.section.rowMediaHeight
    itemWidth: root.section.rowItemWidth
    spacing: root.section.rowSpacing
    model: root.section.items
    delegate: ContentVideoCard {
        id: card

        required property int position

        objectName: "sectionVideo"
        cardWidth: root.section.rowItemWidth
        cardHoverActions: root.cardHoverActions
        onTapped: root.itemTapped(card.face)
        onMoreRequested: globalPosition => root.moreRequested(card.face, card.position,
                                                              globalPosition)
    }
}
