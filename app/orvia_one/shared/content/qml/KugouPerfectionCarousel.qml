pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The Kugou perfection albums: curated cards 230 square in a horizontal row.
//
// Interface: `state` is the section's ContentModuleSectionState. itemTapped() carries the
// tapped card's face.
PcScrollRow {
    id: root

    required property ContentModuleSectionState section

    signal itemTapped(contentItemFace face)

    rowHeight: root.section.rowHeight
    mediaHeight: root.section.rowMediaHeight
    spacing: root.section.rowSpacing
    model: root.section.items
    delegate: KugouPerfectionCard {
        id: card

        objectName: "kugouPerfection"
        size: OrviaCardMetrics.cardWidth
        onTapped: root.itemTapped(card.face)
    }
}
