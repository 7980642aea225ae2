pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One fact of the connection test: its label at the left, its value right-aligned (it may
// wrap), 8 below.
Item {
    id: root

    required property string label
    required property string value
    required property color valueColour

    readonly property pingTestMetrics metrics: Theme.pingTest

    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight) + root.metrics.rowGap

    Text {
        id: labelText

        objectName: "rowLabel"
        anchors.left: parent.left
        width: parent.width * 0.4
        text: root.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.deviceNeutral
        font: TextStyles.regular(root.metrics.rowTextSize)
    }

    Text {
        id: valueText

        objectName: "rowValue"
        anchors.right: parent.right
        width: parent.width * 0.6
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        text: root.value
        textFormat: Text.PlainText
        color: root.valueColour
        font: TextStyles.regular(root.metrics.rowTextSize)
    }
}
