pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One service of the hub's list: badge, name and the arrow; the whole row opens it.
OrviaGestureDetector {
    id: root

    required property string name
    required property string labelKey
    required property string badge

    signal opened(string name)

    implicitHeight: Theme.services.rowHeight
    behavior: OrviaGestureDetector.Opaque
    Accessible.role: Accessible.Button
    Accessible.ignored: !visible
    Accessible.name: qsTrId(root.labelKey)
    onTap: root.opened(root.name)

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
        anchors.right: arrow.left
        anchors.verticalCenter: parent.verticalCenter
        text: qsTrId(root.labelKey)
        font: TextStyles.regular(Theme.services.labelSize)
        elide: Text.ElideRight
    }

    AppImage {
        id: arrow

        anchors.right: parent.right
        anchors.rightMargin: Theme.services.sideInset
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.services.arrowSize
        height: Theme.services.arrowSize
        rotation: -90
        path: "assets/images/png/arrow_ico3.png"
    }
}
