pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Ui.Kit

// A full-width button of the connection screen: gold and filled, or outlined.
Button {
    id: root

    property bool outlined: false

    readonly property connectionMetrics metrics: Theme.connection

    width: parent ? parent.width : implicitWidth
    height: root.metrics.buttonHeight
    font: TextStyles.semiBold(root.metrics.buttonTextSize)

    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        color: Theme.textPrimary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        radius: root.metrics.radius
        color: root.outlined ? "transparent" : Theme.brand
        border.width: root.outlined ? 1 : 0
        border.color: Theme.deviceNeutral
        opacity: root.down ? 0.8 : 1
    }
}
