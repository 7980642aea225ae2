pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Queue
import Orvia.Shared

// The source-type tabs of the play queue; scrolls sideways when they do not fit.
ListView {
    id: root

    property string selected
    // The translated label of each type of the model, in its order.
    property list<string> labels
    signal typeSelected(string type)

    orientation: ListView.Horizontal
    implicitHeight: QueueStyle.barHeight
    spacing: Theme.queue.typeTabGap
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    delegate: Item {
        id: tab
        required property string modelData
        required property int index
        readonly property bool isSelected: modelData === root.selected
        objectName: "queueTypeTab_" + modelData
        width: label.implicitWidth
        height: root.height

        KitText {
            id: label
            anchors.centerIn: parent
            text: root.labels[tab.index] ?? ""
            font.pixelSize: Theme.queue.typeTabTextSize
            font.weight: Font.DemiBold
            color: tab.isSelected ? QueueStyle.accent : Theme.textPrimary
        }
        Rectangle {
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.queue.typeTabMarkBottom
            width: label.implicitWidth
            height: Theme.queue.typeTabMarkHeight
            color: tab.isSelected ? QueueStyle.accent : "transparent"
        }
        OrviaTapArea {
            anchors.fill: parent
            accessibleName: label.text
            Accessible.role: Accessible.PageTab
            Accessible.selected: tab.isSelected
            onTap: root.typeSelected(tab.modelData)
        }
    }
}
