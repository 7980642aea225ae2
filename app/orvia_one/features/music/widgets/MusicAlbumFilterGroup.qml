pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Music

// One group of the album filter popover: its title, then its options as check rows in
// `columns` columns; a tap on a row chooses it.
Column {
    id: root

    required property string titleKey
    required property int columns
    required property real aspectRatio
    required property MusicAlbumFilterOptionModel options

    signal chosen(string optionId)

    spacing: Theme.genreFilter.sectionTitleGap

    KitText {
        width: root.width
        text: qsTrId(root.titleKey)
        font: TextStyles.regular(14)
    }

    Grid {
        id: grid

        width: root.width
        columns: root.columns
        rowSpacing: Theme.genreFilter.rowGap
        columnSpacing: Theme.genreFilter.columnGap

        Repeater {
            model: root.options

            OrviaGestureDetector {
                id: row

                required property string optionId
                required property string labelKey
                required property bool checked

                objectName: "filterOption_" + row.optionId
                width: (grid.width - grid.columnSpacing * (root.columns - 1)) / root.columns
                height: width / root.aspectRatio
                onTap: root.chosen(row.optionId)

                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.genreFilter.cellTextGap

                    OrviaCheckboxIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        size: Theme.genreFilter.checkboxSize
                        isChecked: row.checked
                    }

                    KitText {
                        anchors.verticalCenter: parent.verticalCenter
                        width: row.width - Theme.genreFilter.checkboxSize - Theme.genreFilter.cellTextGap
                        text: qsTrId(row.labelKey)
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        font: TextStyles.regular(16)
                        lineHeight: 1.2
                    }
                }
            }
        }
    }
}
