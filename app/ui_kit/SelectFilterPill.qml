pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One pill of a SelectFilterBar, with an optional badge over its top-right corner. A screen
// reader meets it as a tab named by its label, selected while it is the chosen one.
OrviaGestureDetector {
    id: root

    required property string label
    required property bool selected
    property string badge: ""

    implicitWidth: text.implicitWidth + 2 * ControlTheme.filterPillPadding
    implicitHeight: ControlTheme.selectPillHeight
    behavior: OrviaGestureDetector.Opaque
    Accessible.role: Accessible.PageTab
    Accessible.ignored: !visible
    Accessible.name: root.label
    Accessible.selectable: true
    Accessible.selected: root.selected
    Accessible.focusable: true
    Accessible.onPressAction: tap()

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.selected ? Theme.brand : ControlTheme.darkBackground
        border.width: 1
        border.color: root.selected ? Theme.brand : ControlTheme.chipOutline
    }

    KitText {
        id: text

        anchors.centerIn: parent
        text: root.label
        font: TextStyles.semiBold(14)
        lineHeight: 1.0
        color: root.selected ? Theme.textPrimary : Theme.textSecondary
    }

    AppImage {
        objectName: "badge"
        x: root.width - width + ControlTheme.badgeOverhang
        y: -ControlTheme.badgeOverhang
        width: ControlTheme.friendBadgeSize
        height: ControlTheme.friendBadgeSize
        visible: root.badge !== ""
        path: root.badge
    }
}
