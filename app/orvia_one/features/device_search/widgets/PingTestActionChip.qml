pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A rounded dark chip with a bold label; a tap runs its action unless it is disabled.
Rectangle {
    id: root

    required property string label
    property bool active: true

    signal tapped()

    readonly property pingTestMetrics metrics: Theme.pingTest

    implicitWidth: chipText.implicitWidth + 2 * root.metrics.chipPadding
    implicitHeight: root.metrics.chipHeight
    radius: root.metrics.chipRadius
    color: Theme.deviceCardBorder
    opacity: root.active ? 1 : 0.5

    Text {
        id: chipText

        anchors.centerIn: parent
        text: root.label
        textFormat: Text.PlainText
        color: Theme.textPrimary
        font: TextStyles.bold(root.metrics.chipTextSize)
    }

    OrviaInkWell {
        anchors.fill: parent
        enabled: root.active
        borderRadius: root.metrics.chipRadius
        accessibleName: root.label
        onTap: root.tapped()
    }
}
