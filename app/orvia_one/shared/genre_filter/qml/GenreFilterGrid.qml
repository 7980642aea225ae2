pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// A grid of tick cells, as tall as its rows.
Grid {
    id: root

    property GenreFilterCellModel cells: null

    signal cellTapped(int row)

    rowSpacing: Theme.genreFilter.rowGap
    columnSpacing: Theme.genreFilter.columnGap

    Repeater {
        model: root.cells

        OrviaGestureDetector {
            id: cell

            required property int index
            required property string label
            required property bool ticked

            width: (root.width - root.columnSpacing * (Math.max(root.columns, 1) - 1)) / Math.max(root.columns, 1)
            height: width / (root.columns > 2 ? 4.2 : 5.4)
            onTap: root.cellTapped(cell.index)

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.genreFilter.cellTextGap

                OrviaCheckboxIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    size: Theme.genreFilter.checkboxSize
                    isChecked: cell.ticked
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    width: cell.width - Theme.genreFilter.checkboxSize - Theme.genreFilter.cellTextGap
                    text: cell.label
                    // Genre names come from the service.
                    textFormat: Text.PlainText
                    elide: root.columns > 2 ? Text.ElideRight : Text.ElideNone
                    maximumLineCount: root.columns > 2 ? 1 : 2
                    wrapMode: root.columns > 2 ? Text.NoWrap : Text.Wrap
                    clip: true
                    font: TextStyles.regular(16)
                    lineHeight: 1.2
                    color: Theme.textPrimary
                }
            }
        }
    }
}
