pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Music

// The division tab: the category chips over the four panes, of which the chosen one shows;
// a pane is made the first time its category shows and then kept.
Item {
    id: root

    required property MusicDivisionRoot division
    required property GridColumns gridColumns
    property real gutter: 0

    SelectFilterBar {
        id: chips

        objectName: "divisionChips"
        anchors.left: parent.left
        anchors.right: parent.right
        items: root.division.chipItems(root.division.labelKeys.map(key => qsTrId(key)), root.division.category)
        onItemTapped: index => root.division.blocToChangeCategory(index)
    }

    StackLayout {
        anchors.top: chips.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        currentIndex: root.division.category

        Repeater {
            model: 4

            MusicDivisionPane {
                required property int index

                objectName: "divisionPane" + index
                division: root.division
                category: index
                pane: root.division.panes[index] ?? null
                gridColumns: root.gridColumns
                gutter: root.gutter
            }
        }
    }
}
