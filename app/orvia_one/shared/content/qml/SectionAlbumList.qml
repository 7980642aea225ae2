pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// A ranked list of releases: album rows laid out in full (the page scrolls).
//
// Interface: `state` is the section's ContentModuleSectionState. itemTapped() carries the
// tapped row's face.
Column {
    id: root

    required property ContentModuleSectionState section

    signal itemTapped(contentItemFace face)

    Repeater {
        model: root.section.items

        ContentAlbumTile {
            id: tile

            objectName: "sectionAlbumTile"
            width: root.width
            onTapped: root.itemTapped(tile.face)
        }
    }
}
