pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Music

// What the album filter popover shows: the title, the groups of the filter (sort type, order,
// file type, bit depth, sampling rate, or the last three alone), scrolling past 420, and the
// confirm and cancel buttons.
Item {
    id: root

    required property PcMusicAlbumFilterPopover popover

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

        KitText {
            width: parent.width
            height: Theme.genreFilter.titleRowHeight
            verticalAlignment: Text.AlignVCenter
            text: qsTrId("start_filter")
            font: TextStyles.semiBold(16)
        }

        Item { width: 1; height: Theme.genreFilter.dividerGapAbove }
        Rectangle { width: parent.width; height: 1; color: Theme.divider }
        Item { width: 1; height: Theme.genreFilter.dividerGapBelow }

        Flickable {
            id: scroll

            objectName: "filterScroll"
            width: parent.width
            height: Math.min(groups.implicitHeight, Theme.genreFilter.scrollMaxHeight)
            contentWidth: width
            contentHeight: groups.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: groups

                width: scroll.width
                spacing: Theme.music.popoverGroupGap

                Repeater {
                    model: root.popover ? root.popover.groups : null

                    MusicAlbumFilterGroup {
                        id: group

                        required property int section

                        width: groups.width
                        onChosen: optionId => root.popover.select(group.section, optionId)
                    }
                }
            }
        }

        Item { width: 1; height: Theme.genreFilter.buttonsGap }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.genreFilter.buttonSpacing

            OrviaActionButton {
                objectName: "filterConfirm"
                width: Theme.genreFilter.buttonWidth
                height: Theme.genreFilter.buttonHeight
                radius: Theme.genreFilter.buttonRadius
                label: qsTrId("confirm")
                backgroundColor: Theme.brand
                onTap: root.confirmed()
            }

            OrviaActionButton {
                objectName: "filterCancel"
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
