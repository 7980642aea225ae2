pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Queue
import Orvia.Shared

// Two text actions side by side with a divider between them (sort mode's cancel and apply).
Row {
    id: root

    property string leftLabel
    property color leftColor: QueueStyle.muted
    property string rightLabel
    property color rightColor: QueueStyle.accent
    signal leftTapped()
    signal rightTapped()

    component BarButton: Item {
        id: button
        property string label
        property color tint
        signal pressed()
        width: (root.width - 1) / 2
        height: text.implicitHeight + 2 * Theme.queue.bottomBarPadding
        KitText {
            id: text
            anchors.centerIn: parent
            text: button.label
            color: button.tint
            font.pixelSize: Theme.queue.bottomBarTextSize
            font.weight: Font.DemiBold
        }
        OrviaTapArea {
            anchors.fill: parent
            accessibleName: button.label
            onTap: button.pressed()
        }
    }

    BarButton {
        objectName: "queueBarLeft"
        label: root.leftLabel
        tint: root.leftColor
        onPressed: root.leftTapped()
    }
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 1
        height: Theme.queue.bottomBarDividerHeight
        color: QueueStyle.divider
    }
    BarButton {
        objectName: "queueBarRight"
        label: root.rightLabel
        tint: root.rightColor
        onPressed: root.rightTapped()
    }
}
