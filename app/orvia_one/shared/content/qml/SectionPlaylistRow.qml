pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The cloud playlist rows of a module section: the member's own playlists, or with
// `recentStyle` the recent and new playlists, as playlist cards in a horizontal row.
//
// Interface: `state` is the section's ContentModuleSectionState (its recentStyle flag);
// `hoverActionsOverlay` the content actions' hover overlay; `memberId` the signed-in member's
// id. itemTapped() carries the tapped card's face.
PcScrollRow {
    id: root

    required property ContentModuleSectionState section
    property Component hoverActionsOverlay: null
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
        hoverOverlay: root.hoverActionsOverlay
        memberId: root.memberId
        onTapped: root.itemTapped(card.face)
    }
}
