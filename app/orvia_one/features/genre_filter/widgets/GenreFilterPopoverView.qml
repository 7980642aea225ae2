pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.GenreFilter

// What the filter popover shows: its title and reset link, the choice grid, the sort grid when
// the list has sort options, and the confirm and cancel buttons.
Item {
    id: root

    required property GenreFilterPopover popover
    required property string title
    required property string resetLabel
    property string sortSectionTitle: ""
    property int columns: 3

    signal confirmed()
    signal cancelled()

    implicitWidth: 540
    implicitHeight: column.implicitHeight + 40

    Column {
        id: column

        x: 24
        y: 20
        width: root.width - 48
        spacing: 0

        Item {
            width: parent.width
            height: 24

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

                TapHandler {
                    onTapped: root.popover.reset()
                }
            }
        }

        Item { width: 1; height: 15 }
        Rectangle { width: parent.width; height: 1; color: Theme.divider }
        Item { width: 1; height: 16 }

        // The titles and grids scroll once they are taller than 420, so a long genre list
        // keeps the buttons on screen.
        Flickable {
            id: scroll

            objectName: "filterScroll"
            width: parent.width
            height: Math.min(choicesColumn.implicitHeight, 420)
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
                    bottomPadding: 12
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

                Item { width: 1; height: 20; visible: root.popover !== null && root.popover.hasSortOptions }

                Text {
                    visible: root.popover !== null && root.popover.hasSortOptions && root.sortSectionTitle !== ""
                    bottomPadding: 12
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

        Item { width: 1; height: 20 }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16

            OrviaActionButton {
                width: 140
                height: 40
                radius: 5
                label: qsTrId("confirm")
                backgroundColor: Theme.brand
                onTap: root.confirmed()
            }

            OrviaActionButton {
                width: 140
                height: 40
                radius: 5
                label: qsTrId("cancel")
                backgroundColor: Theme.dialogSecondaryButton
                onTap: root.cancelled()
            }
        }
    }
}
