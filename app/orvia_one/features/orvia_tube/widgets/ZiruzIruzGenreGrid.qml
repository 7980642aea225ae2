pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.OrviaTube
import Ui.Kit

// The genre buttons in list order, `choice.columns` to a row, 15 px apart both ways.
Grid {
    id: root

    required property ZiruzIruzGenreChoice choice

    columns: root.choice.columns
    columnSpacing: OrviaTubeStyle.genreSpacing
    rowSpacing: OrviaTubeStyle.genreSpacing

    Repeater {
        model: root.choice.genres

        ZiruzIruzGenreTile {
            width: (root.width - (root.columns - 1) * root.columnSpacing) / root.columns
            onToggled: (row) => root.choice.blocToTap(row)
        }
    }
}
