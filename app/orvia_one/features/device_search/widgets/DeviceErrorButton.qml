pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Ui.Kit

// A full-width button of the device error contents: gold when primary, dark grey otherwise.
Button {
    id: root

    property bool primary: false

    readonly property deviceSearchMetrics metrics: Theme.deviceSearch
    readonly property deviceErrorMetrics errorMetrics: Theme.deviceError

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
        radius: root.errorMetrics.buttonRadius
        color: root.primary ? Theme.brand : Theme.deviceSecondaryButton
        opacity: root.down ? 0.8 : 1
    }
}
