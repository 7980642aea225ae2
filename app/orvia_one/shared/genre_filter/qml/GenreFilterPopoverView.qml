pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// What the filter popover shows: its title and reset link, the choice grid, the sort grid when
// the list has sort options, and the confirm and cancel buttons.
Item {
    id: root

    required property GenreFilterPopover popover
    required property string title
    required property string resetLabel
    property string sortSectionTitle: ""
    property string confirmLabel: qsTrId("confirm")
    property int columns: 3

    signal confirmed()
    signal cancelled()

    implicitWidth: Theme.genreFilter.popoverWidth
    implicitHeight: column.implicitHeight + Theme.genreFilter.popoverPaddingTop + Theme.genreFilter.popoverPaddingBottom

    Column {
        id: column

        x: Theme.genreFilter.popoverPaddingSide
        y: Theme.genreFilter.popoverPaddingTop
        width: root.width - 2 * Theme.genreFilter.popoverPaddingSide
        spacing: 0

        Item {
            width: parent.width
            height: Theme.genreFilter.titleRowHeight

            Text {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("start_filter")
                elide: Text.ElideRight
                font: TextStyles.semiBold(16)
                color: Theme.textPrimary
            }

            Text {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.popover !== null && !root.popover.hasSortOptions
                text: root.resetLabel
                font: TextStyles.regular(16)
                color: Theme.textSecondary

                OrviaTapArea {
                    anchors.fill: parent
                    accessibleName: root.resetLabel
                    onTap: root.popover.reset()
                }
            }
        }

        Item { width: 1; height: Theme.genreFilter.dividerGapAbove }
        Rectangle { width: parent.width; height: 1; color: Theme.divider }
        Item { width: 1; height: Theme.genreFilter.dividerGapBelow }

        // The titles and grids scroll once they are taller than 420, so a long genre list
        // keeps the buttons on screen.
        Flickable {
            id: scroll

            objectName: "filterScroll"
            width: parent.width
            height: Math.min(choicesColumn.implicitHeight, Theme.genreFilter.scrollMaxHeight)
            contentWidth: width
            contentHeight: choicesColumn.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: choicesColumn

                width: scroll.width
                spacing: 0

                Text {
                    visible: root.title !== ""
                    bottomPadding: Theme.genreFilter.sectionTitleGap
                    text: root.title
                    font: TextStyles.regular(14)
                    color: Theme.textPrimary
                }

                GenreFilterGrid {
                    width: choicesColumn.width
                    columns: root.columns
                    cells: root.popover ? root.popover.choices : null
                    onCellTapped: row => root.popover.tapChoice(row)
                }

                Item { width: 1; height: Theme.genreFilter.sortSectionGap; visible: root.popover !== null && root.popover.hasSortOptions }

                Text {
                    visible: root.popover !== null && root.popover.hasSortOptions && root.sortSectionTitle !== ""
                    bottomPadding: Theme.genreFilter.sectionTitleGap
                    text: root.sortSectionTitle
                    font: TextStyles.regular(14)
                    color: Theme.textPrimary
                }

                GenreFilterGrid {
                    width: choicesColumn.width
                    visible: root.popover !== null && root.popover.hasSortOptions
                    columns: root.columns
                    cells: root.popover ? root.popover.sorts : null
                    onCellTapped: row => root.popover.tapSort(row)
                }
            }
        }

        Item { width: 1; height: Theme.genreFilter.buttonsGap }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.genreFilter.buttonSpacing

            OrviaActionButton {
                width: Theme.genreFilter.buttonWidth
                height: Theme.genreFilter.buttonHeight
                radius: Theme.genreFilter.buttonRadius
                label: root.confirmLabel
                backgroundColor: Theme.brand
                onTap: root.confirmed()
            }

            OrviaActionButton {
                width: Theme.genreFilter.buttonWidth
                height: Theme.genreFilter.buttonHeight
                radius: Theme.genreFilter.buttonRadius
                label: qsTrId("cancel")
                backgroundColor: Theme.dialogSecondaryButton
                onTap: root.cancelled()
            }
        }
    }
}
