pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The black line between two rows of a section card.
Rectangle {
    width: parent ? parent.width : 0
    height: Theme.ampSetting.dividerHeight
    color: "black"
}
