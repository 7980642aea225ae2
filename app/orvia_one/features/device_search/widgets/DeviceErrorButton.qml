pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Ui.Kit

// A full-width button of the device error contents: gold when primary, dark grey otherwise.
Button {
    id: root

    property bool primary: false

    readonly property DeviceScreenMetrics metrics: DeviceScreenMetrics {}
    readonly property DeviceErrorMetrics errorMetrics: DeviceErrorMetrics {}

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
        color: root.primary ? Theme.brand : root.metrics.secondaryButton
        opacity: root.down ? 0.8 : 1
    }
}
