pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSettings

// An explanation under the open row.
Rectangle {
    id: root

    required property inOutOptionMetrics metrics
    required property string message

    objectName: "inOutInfoPanel"
    color: root.metrics.panelColour
    implicitHeight: text.implicitHeight + 2 * root.metrics.panelPadding

    KitText {
        id: text

        x: root.metrics.panelPadding
        y: root.metrics.panelPadding
        width: root.width - 2 * root.metrics.panelPadding
        text: root.message
        color: root.metrics.textColour
        font.pixelSize: root.metrics.infoTextSize
        wrapMode: Text.Wrap
        maximumLineCount: 40
    }
}
