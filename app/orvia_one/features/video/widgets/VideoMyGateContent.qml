pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Video

// The signed-in my tab as its sign-in gate makes it, anew for each member: the grid of the
// member's favourite videos while the screen has them (a Repeater where a Loader would refuse
// this file's bound component in Qt 6.4).
Item {
    id: root

    required property VideoTabsScreenState screen
    required property GridColumns gridColumns

    Repeater {
        model: root.screen.favorites !== null ? 1 : 0

        VideoContentGridView {
            objectName: "videoMyGrid"
            anchors.fill: parent
            grid: root.screen.favorites
            gridColumns: root.gridColumns
        }
    }
}
