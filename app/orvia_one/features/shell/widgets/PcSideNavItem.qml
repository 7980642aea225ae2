pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Shell

// One tab of the side navigation: the icon and, in the wide layout, the label; filled with the
// brand gold while its branch is shown.
OrviaInkWell {
    id: root

    required property string icon
    required property string label
    required property bool isSelected
    required property bool compact
    // The tab's name, also where the compact layout shows only its icon.
    property string tabName: root.label

    signal clicked

    objectName: "sideNavItem"
    height: ShellStyle.sideNavItemHeight
    borderRadius: Theme.shell.sideNavItemRadius
    surfaceColor: root.isSelected ? Theme.brand : "transparent"
    onTap: root.clicked()
    accessibleName: root.tabName

    // Keyboard users reach the tabs with Tab and see where they are.
    activeFocusOnTab: true
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()

    Rectangle {
        anchors.fill: parent
        radius: Theme.shell.sideNavItemRadius
        color: "transparent"
        border.width: root.activeFocus ? 1 : 0
        border.color: Theme.brand
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: root.compact ? 0 : Theme.shell.sideNavItemPadding
        anchors.rightMargin: root.compact ? 0 : Theme.shell.sideNavItemPadding
        spacing: Theme.shell.sideNavItemGap

        Item {
            Layout.fillWidth: root.compact
            Layout.preferredWidth: Theme.shell.sideNavIconSize
            Layout.preferredHeight: Theme.shell.sideNavIconSize

            AppImage {
                anchors.centerIn: parent
                width: Theme.shell.sideNavIconSize
                height: Theme.shell.sideNavIconSize
                path: root.icon
            }
        }

        Text {
            Layout.fillWidth: true
            visible: !root.compact
            text: root.label
            textFormat: Text.PlainText
            font: TextStyles.semiBold(13)
            color: Theme.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
