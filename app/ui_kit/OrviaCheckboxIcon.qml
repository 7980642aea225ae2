pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The checkbox picture; the owner handles taps.
AppImage {
    id: root

    required property bool isChecked
    property real size: ControlTheme.checkboxSize

    width: root.size
    height: root.size
    path: root.isChecked ? "assets/images/png/check_box_check.png"
                         : "assets/images/png/check_box.png"
}
