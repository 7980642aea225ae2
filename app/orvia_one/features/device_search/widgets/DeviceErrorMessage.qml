pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The picture, title and explanation of a device error content.
Column {
    id: root

    required property string imagePath
    required property string title
    required property string subtitle

    readonly property deviceSearchMetrics metrics: Theme.deviceSearch
    readonly property deviceErrorMetrics errorMetrics: Theme.deviceError

    width: parent ? parent.width : implicitWidth
    spacing: root.errorMetrics.smallGap

    AppImage {
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.metrics.errorImageSize
        height: root.metrics.errorImageSize
        path: root.imagePath
    }

    Text {
        width: parent.width
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.textPrimary
        font: TextStyles.bold(root.errorMetrics.titleSize)
    }

    Text {
        width: parent.width
        text: root.subtitle
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.textSecondary
        font: TextStyles.regular(root.errorMetrics.textSize)
    }
}
