pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Orvia.Shared
import Ui.Kit

// The Kugou explore categories: tinted tiles flowing left to right in the desktop grid's
// columns (20 apart, 15 between rows, 16 free on either side), each tile tinted by its
// position.
//
// Interface: `state` is the section's ContentModuleSectionState; `gridColumns` the app's
// column rules (null: one column). itemTapped() carries the tapped tile's face.
Item {
    id: root

    required property ContentModuleSectionState section
    property GridColumns gridColumns: null
    readonly property int columns: root.gridColumns
        ? root.gridColumns.desktopContentGridColumns(Window.width, root.gridColumns.coverLarge)
        : 1
    readonly property real tileWidth: root.section.kugouCategoryTileWidth(root.width, root.columns)

    signal itemTapped(contentItemFace face)

    implicitHeight: tiles.implicitHeight

    Flow {
        id: tiles

        x: Theme.section.sidePadding
        width: root.width - 2 * Theme.section.sidePadding
        spacing: OrviaCardMetrics.cardGap

        Repeater {
            model: root.section.items

            KugouCategoryCard {
                id: tile

                required property int position

                objectName: "kugouCategory"
                width: root.tileWidth
                tint: root.section.kugouCategoryTint(tile.position)
                onTapped: root.itemTapped(tile.face)
            }
        }
    }
}
