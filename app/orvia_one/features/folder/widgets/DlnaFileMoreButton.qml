pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// A playable item's action button: a 40 by 40 target with the option icon that opens the item
// sheet of row `row` (all the level's playable items as its siblings), hung from the button.
FileMoreButton {
    id: root

    required property DlnaBrowserView view
    required property int row

    objectName: "dlnaFileMore"
    onOpened: position => root.view.showMore(root.row, position)
}
