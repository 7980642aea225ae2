pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The shortcut grid of a feed: shortcut cards in 2 columns (3 on a tablet), 76 high and 12
// apart, laid out in full inside 16 of side padding.
//
// Interface: `state` is the section's ContentModuleSectionState; `tablet` the form factor's
// tablet flag. itemTapped() carries the tapped card's face.
Item {
    id: root

    required property ContentModuleSectionState section
    property bool tablet: false
    readonly property real cellWidth: root.section.shortcutCellWidth(root.width, root.tablet)

    signal itemTapped(contentItemFace face)

    implicitHeight: grid.implicitHeight

    Grid {
        id: grid

        x: Theme.section.sidePadding
        columns: root.section.shortcutColumns(root.tablet)
        rowSpacing: Theme.section.shortcutGap
        columnSpacing: Theme.section.shortcutGap

        Repeater {
            model: root.section.items

            ContentShortcutCard {
                id: card

                objectName: "sectionShortcut"
                width: root.cellWidth
                height: Theme.section.shortcutRowHeight
                onTapped: root.itemTapped(card.face)
            }
        }
    }
}
