pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Queue
import Orvia.Shared

// The pill over the top of a queue list that brings the current track back into view.
Item {
    id: root

    signal tapped()

    implicitHeight: pill.height
    implicitWidth: pill.width

    Rectangle {
        id: pill
        objectName: "moveToCurrentPill"
        anchors.horizontalCenter: parent.horizontalCenter
        width: label.implicitWidth + 2 * Theme.queue.movePillPadding
        height: Theme.queue.movePillHeight
        radius: QueueStyle.pillRadius
        color: QueueStyle.accent

        KitText {
            id: label
            anchors.centerIn: parent
            text: qsTrId("queue_move_to_current")
            font.pixelSize: Theme.queue.movePillTextSize
            font.weight: Font.DemiBold
        }
        OrviaTapArea {
            anchors.fill: parent
            accessibleName: label.text
            onTap: root.tapped()
        }
    }
}
