pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// Grey bars standing in for a list that is still loading.
Column {
    id: root

    property int rows: 8
    property int rowHeight: 40

    spacing: 12
    topPadding: 12

    Repeater {
        model: root.rows

        Rectangle {
            x: 20
            width: root.width - 40
            height: root.rowHeight
            radius: 4
            color: Theme.divider
        }
    }
}
