pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The listening-history months of a module section: history banners in a horizontal row.
//
// Interface: `state` is the section's ContentModuleSectionState. itemTapped() carries the
// tapped banner's face.
PcScrollRow {
    id: root

    required property ContentModuleSectionState section

    signal itemTapped(contentItemFace face)

    rowHeight: root.section.rowHeight
    mediaHeight: root.section.rowMediaHeight
    itemWidth: root.section.rowItemWidth
    spacing: root.section.rowSpacing
    model: root.section.items
    delegate: HistoryBannerCard {
        id: banner

        required property contentItemFace face

        objectName: "sectionHistoryBanner"
        title: banner.face.title
        pictureFile: root.section.historyImageOf(banner.face)
        subtitle: banner.face.subtitle
        cardWidth: root.section.rowItemWidth
        onTapped: root.itemTapped(banner.face)
    }
}
