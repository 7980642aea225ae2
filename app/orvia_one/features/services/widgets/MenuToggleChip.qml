pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A menu of the editor's grid: icon, label (at most two lines) and the shown mark; a tap asks
// for the opposite.
OrviaGestureDetector {
    id: root

    required property string key
    required property string icon
    required property string labelKey
    required property bool shown

    signal toggled(string key, bool shown)

    implicitHeight: Theme.services.chipHeight
    behavior: OrviaGestureDetector.Opaque
    Accessible.role: Accessible.CheckBox
    Accessible.ignored: !visible
    Accessible.checkable: true
    Accessible.checked: root.shown
    Accessible.name: qsTrId(root.labelKey)
    onTap: root.toggled(root.key, !root.shown)

    Rectangle {
        anchors.fill: parent
        radius: Theme.services.chipRadius
        color: Theme.dialogSurface
    }

    AppImage {
        id: iconImage

        anchors.left: parent.left
        anchors.leftMargin: Theme.services.chipPadding
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.services.menuIconSize
        height: Theme.services.menuIconSize
        path: root.icon
    }

    KitText {
        anchors.left: iconImage.right
        anchors.leftMargin: Theme.services.chipPadding
        anchors.right: mark.left
        anchors.rightMargin: Theme.services.chipPadding
        anchors.verticalCenter: parent.verticalCenter
        text: qsTrId(root.labelKey)
        font: TextStyles.regular(Theme.services.chipTextSize)
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }

    AppImage {
        id: mark

        objectName: "menuChipMark"
        anchors.right: parent.right
        anchors.rightMargin: Theme.services.chipPadding
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.services.markSize
        height: Theme.services.markSize
        path: root.shown ? "assets/images/png/menu_add.png" : "assets/images/png/codec_add.png"
    }
}
