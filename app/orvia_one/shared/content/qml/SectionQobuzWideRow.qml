pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// Playlists with landscape covers: tiles of a wide cover and a two-line title in a
// horizontal row. An empty module leaves an empty strip.
//
// Interface: `state` is the section's ContentModuleSectionState. itemTapped() carries the
// tapped tile's face.
PcScrollRow {
    id: root

    required property ContentModuleSectionState section

    signal itemTapped(contentItemFace face)

    rowHeight: root.section.rowHeight
    mediaHeight: root.section.rowMediaHeight
    itemWidth: root.section.rowItemWidth
    spacing: root.section.rowSpacing
    model: root.section.items
    delegate: OrviaGestureDetector {
        id: tile

        required property contentItemFace face

        objectName: "qobuzWideTile"
        width: root.section.rowItemWidth
        height: root.section.rowHeight
        behavior: OrviaGestureDetector.Opaque
        mouseCursor: Qt.PointingHandCursor
        onTap: root.itemTapped(tile.face)

        OrviaNetworkImage {
            id: cover

            width: parent.width
            height: Theme.section.qobuzWideCoverHeight
            radius: Theme.section.qobuzWideRadius
            url: tile.face.imageUrl
            placeholderAsset: tile.face.placeholder
        }

        KitText {
            y: cover.height + Theme.section.qobuzWideGap
            width: parent.width
            height: Theme.section.qobuzWideTitleHeight
            text: tile.face.title
            font: TextStyles.semiBold(Theme.section.qobuzWideTitleSize)
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }
    }
}
