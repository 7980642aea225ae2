pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Queue
import Orvia.Shared

// The header of the recommended tracks below the queue, with the recommend-mode switch.
Item {
    id: root

    property bool recommendMode: false
    signal toggled()

    height: QueueStyle.rowHeight

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: QueueStyle.divider
    }
    Column {
        anchors.left: parent.left
        anchors.leftMargin: QueueStyle.rowLeftPadding
        anchors.right: toggle.left
        anchors.rightMargin: QueueStyle.gap
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.queue.recommendTextGap
        KitText {
            width: parent.width
            text: qsTrId("str_queue_recommend")
            font.pixelSize: Theme.queue.recommendTitleSize
            font.weight: Font.DemiBold
        }
        KitText {
            width: parent.width
            text: qsTrId("str_queue_recommend_context")
            font.pixelSize: Theme.queue.recommendContextSize
            color: QueueStyle.subtleText
        }
    }
    AppImage {
        id: toggle
        objectName: "recommendSwitch"
        anchors.right: parent.right
        anchors.rightMargin: QueueStyle.rowLeftPadding
        anchors.verticalCenter: parent.verticalCenter
        height: Theme.queue.recommendSwitchHeight
        width: Theme.queue.recommendSwitchWidth
        path: root.recommendMode ? "assets/images/png/set_ico_on.png"
                                 : "assets/images/png/set_ico_off.png"
        OrviaTapArea {
            anchors.fill: parent
            accessibleName: qsTrId("str_queue_recommend")
            checkable: true
            checked: root.recommendMode
            onTap: root.toggled()
        }
    }
}
