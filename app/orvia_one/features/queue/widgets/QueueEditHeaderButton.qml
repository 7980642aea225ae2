pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Queue
import Orvia.Shared

// An icon and label button of the queue's edit toolbar; grey and inert while disabled.
Item {
    id: root

    property string icon
    property string label
    property bool active: true
    signal tapped()

    implicitWidth: row.implicitWidth + 2 * Theme.queue.editButtonPadding
    implicitHeight: Math.max(Theme.queue.editButtonMinHeight, row.implicitHeight)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: Theme.queue.editButtonGap
        AppImage {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.queue.editIconSize
            height: Theme.queue.editIconSize
            path: root.icon
            tint: root.active ? Theme.textPrimary : QueueStyle.disabled
        }
        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            font.pixelSize: Theme.queue.editTextSize
            font.weight: Font.Bold
            color: root.active ? Theme.textPrimary : QueueStyle.disabled
        }
    }
    OrviaTapArea {
        anchors.fill: parent
        enabled: root.active
        accessibleName: root.label
        onTap: root.tapped()
    }
}
