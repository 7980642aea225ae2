pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The carousel of the video album list: portrait video album cards in a horizontal row, the
// arrows centred on their covers, the first cover where the section's title begins.
//
// Interface: `state` is the section's ContentModuleSectionState. itemTapped() carries the
// tapped card's face.
PcScrollRow {
    id: root

    required property ContentModuleSectionState section

    signal itemTapped(contentItemFace face)

    rowHeight: root.section.rowHeight
    mediaHeight: root.section.rowMediaHeight
    itemWidth: root.section.rowItemWidth
    spacing: root.section.rowSpacing
    innerPadding: root.section.rowPaddingToTitle(root.list.x,
                                                 ContentCardRules.videoAlbumInset(root.section.cardWidth))
    model: root.section.items
    delegate: ContentVideoAlbumCard {
        id: card

        objectName: "sectionVideoAlbum"
        cardWidth: root.section.cardWidth
        onTapped: root.itemTapped(card.face)
    }
}
