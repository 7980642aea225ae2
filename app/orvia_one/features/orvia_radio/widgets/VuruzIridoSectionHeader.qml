pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A section's header: its bold title, then "view_all", inset by the carousel gutter (0: none)
// so that it lines up with the row below.
Item {
    id: root

    required property string title
    property real gutter: 0

    signal viewAllTapped()

    height: Theme.vuruzIrido.sectionHeaderHeight

    KitText {
        objectName: "sectionTitle"
        anchors.left: parent.left
        anchors.leftMargin: root.gutter > 0 ? root.gutter : Theme.vuruzIrido.sectionHeaderInset
        anchors.right: viewAll.left
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        font: TextStyles.bold(20)
        elide: Text.ElideRight
    }

    OrviaTapArea {
        id: viewAll

        objectName: "vuruzIridoViewAll"
        anchors.right: parent.right
        anchors.rightMargin: root.gutter > 0 ? root.gutter + Theme.vuruzIrido.sectionHeaderInset
                                             : Theme.vuruzIrido.sectionHeaderInset
        anchors.verticalCenter: parent.verticalCenter
        width: viewAllText.implicitWidth
        height: parent.height
        accessibleName: viewAllText.text
        onTap: root.viewAllTapped()

        KitText {
            id: viewAllText

            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("view_all")
            font: TextStyles.regular(14)
            color: Theme.textSecondary
        }
    }
}
