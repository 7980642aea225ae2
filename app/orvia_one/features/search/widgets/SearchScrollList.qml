pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The scrolling list of the suggestion and history lists, with room below its last row.
ListView {
    id: root

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    bottomMargin: Math.max(Theme.search.listBottomPadding, 24)
}
