pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.DeviceSettings
import Ui.Kit

// A pill of the mode row: gold while its mode is shown, dark grey otherwise.
Rectangle {
    id: root

    required property hwEqMetrics metrics
    required property string label
    required property bool selected

    signal tap

    implicitWidth: text.implicitWidth + 2 * root.metrics.gap
    implicitHeight: root.metrics.modeButtonHeight
    radius: height / 2
    color: root.selected ? root.metrics.accent : root.metrics.idle

    KitText {
        id: text

        anchors.centerIn: parent
        text: root.label
        color: "white"
        font.pixelSize: root.metrics.modeTextSize
        font.weight: Font.DemiBold
    }

    OrviaInkWell {
        anchors.fill: parent
        borderRadius: root.radius
        accessibleName: root.label
        onTap: root.tap()
    }
}
