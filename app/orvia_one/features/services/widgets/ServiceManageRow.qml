pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One service of the manage screen: badge, name and its switch; a tap anywhere flips it.
OrviaGestureDetector {
    id: root

    required property string name
    required property string labelKey
    required property string badge
    required property bool shown

    signal toggled(string name)

    implicitHeight: Theme.services.rowHeight
    behavior: OrviaGestureDetector.Opaque
    Accessible.role: Accessible.CheckBox
    Accessible.ignored: !visible
    Accessible.checkable: true
    Accessible.checked: root.shown
    Accessible.name: qsTrId(root.labelKey)
    onTap: root.toggled(root.name)

    ServiceBadge {
        id: badgeImage

        anchors.left: parent.left
        anchors.leftMargin: Theme.services.sideInset
        anchors.verticalCenter: parent.verticalCenter
        badge: root.badge
    }

    KitText {
        anchors.left: badgeImage.right
        anchors.leftMargin: Theme.services.labelGap
        anchors.right: toggle.left
        anchors.verticalCenter: parent.verticalCenter
        text: qsTrId(root.labelKey)
        font: TextStyles.regular(Theme.services.labelSize)
        elide: Text.ElideRight
    }

    AppImage {
        id: toggle

        objectName: "serviceSwitch"
        anchors.right: parent.right
        anchors.rightMargin: Theme.services.sideInset
        anchors.verticalCenter: parent.verticalCenter
        height: Theme.services.switchHeight
        width: Theme.services.switchHeight * 100 / 56
        path: root.shown ? "assets/images/png/set_ico_on.png" : "assets/images/png/set_ico_off.png"
    }
}
