pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSettings

// A fixed-width choice: its dot and its label on one line.
OrviaInkWell {
    id: root

    required property inOutOptionMetrics metrics
    required property string label
    required property bool selected

    objectName: "inOutRadioChip"
    accessibleName: root.label
    implicitWidth: root.metrics.chipWidth
    implicitHeight: root.metrics.chipHeight

    Row {
        anchors.verticalCenter: parent.verticalCenter
        width: root.width
        spacing: root.metrics.chipGap

        InOutRadioDot {
            anchors.verticalCenter: parent.verticalCenter
            metrics: root.metrics
            selected: root.selected
        }

        KitText {
            anchors.verticalCenter: parent.verticalCenter
            width: root.width - root.metrics.dotSize - root.metrics.chipGap
            text: root.label
            textFormat: Text.PlainText
            color: root.metrics.textColour
            font.pixelSize: root.metrics.chipTextSize
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
