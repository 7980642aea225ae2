pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The track list of a module section: one track row per previewed item, laid out in full
// (the page scrolls), each with its more button; the rows take the screen's side inset.
//
// Interface: `state` is the section's ContentModuleSectionState; `marks` the app-wide
// ContentRowMarks (the player, the playability verdicts, the toasts). itemTapped() carries a playable row's face; moreRequested() the row's face, its
// position and the press's global position.
Column {
    id: root

    required property ContentModuleSectionState section
    required property ContentRowMarks marks

    signal itemTapped(contentItemFace face)
    signal moreRequested(contentItemFace face, int position, point globalPosition)

    Repeater {
        model: root.section.items

        ContentTrackTile {
            id: tile

            required property int position

            objectName: "sectionTrack"
            width: root.width
            marks: root.marks
            deleteMode: false
            showMore: true
            horizontalPadding: Theme.trackTile.sidePadding
            sideInset: root.section.sideInset
            onTapped: root.itemTapped(tile.face)
            onMoreRequested: globalPosition => root.moreRequested(tile.face, tile.position,
                                                                  globalPosition)
        }
    }
}
