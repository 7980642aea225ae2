pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The featured videos of a video feed: large video cards in a horizontal row, the arrows
// centred on their pictures. An empty module leaves an empty strip.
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
    model: root.section.items
    delegate: ContentFeaturedVideoCard {
        id: card

        objectName: "sectionFeaturedVideo"
        onTapped: root.itemTapped(card.face)
    }
}
