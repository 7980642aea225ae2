pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// A category module's items as pill chips in a band of one to five rows that scrolls sideways:
// the items fill each column top to bottom, the columns side by side.
//
// Interface: `items` is the module's ContentItemListModel; `rows` the module's chipRows (kept
// within 1 … 5). itemTapped() carries the tapped chip's ContentItemFace.
Flickable {
    id: root

    required property ContentItemListModel items
    property int rows: 1
    readonly property int shownRows: ContentCardRules.chipRows(root.rows)

    signal itemTapped(contentItemFace face)

    implicitHeight: ContentCardRules.chipBandHeight(root.shownRows)
    contentWidth: chips.width
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Grid {
        id: chips

        rows: root.shownRows
        flow: Grid.TopToBottom
        spacing: Theme.contentCard.chipGap

        Repeater {
            model: root.items

            OrviaTapArea {
                id: chip

                required property contentItemFace face

                objectName: "sectionChip"
                width: label.implicitWidth + 2 * Theme.contentCard.chipPadding
                height: Theme.contentCard.chipHeight
                accessibleName: chip.face.title
                onTap: root.itemTapped(chip.face)

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: "transparent"
                    border.width: 1
                    border.color: CardTheme.chipBorder
                }
                KitText {
                    id: label

                    anchors.centerIn: parent
                    text: chip.face.title
                    font: TextStyles.bold(Theme.contentCard.chipFontSize)
                }
            }
        }
    }
}
