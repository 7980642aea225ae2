pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.DeviceSettings
import Ui.Kit

// The bottom bar of the custom modes: reset on the left half, save on the right.
Rectangle {
    id: root

    required property equalizerMetrics metrics

    signal reset
    signal save

    implicitHeight: root.metrics.barHeight
    color: root.metrics.accent

    OrviaInkWell {
        objectName: "equalizerResetAction"
        accessibleName: qsTrId("init")
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: parent.width / 2
        onTap: root.reset()

        KitText {
            anchors.centerIn: parent
            text: qsTrId("init")
            font.pixelSize: root.metrics.titleSize
            font.weight: Font.DemiBold
        }
    }

    Rectangle {
        anchors.centerIn: parent
        width: 1
        height: parent.height / 2
        color: Theme.textPrimary
    }

    OrviaInkWell {
        objectName: "equalizerSaveAction"
        accessibleName: qsTrId("save")
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: parent.width / 2
        onTap: root.save()

        KitText {
            anchors.centerIn: parent
            text: qsTrId("save")
            font.pixelSize: root.metrics.titleSize
            font.weight: Font.DemiBold
        }
    }
}
