pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A text button of the list's bars: the app bar's delete action and the count row's "modify".
// Dimmed and deaf while not `active`.
OrviaGestureDetector {
    id: root

    required property string label
    property bool active: true
    property real textSize: Theme.contentList.deleteActionSize

    signal tapped()

    implicitWidth: text.implicitWidth + 2 * Theme.contentList.actionGap
    implicitHeight: Theme.contentList.appBarHeight
    enabled: root.active
    opacity: root.active ? 1 : ControlTheme.disabledOpacity
    behavior: OrviaGestureDetector.Opaque
    onTap: root.tapped()

    KitText {
        id: text

        anchors.centerIn: parent
        text: root.label
        font: TextStyles.semiBold(root.textSize)
    }
}
