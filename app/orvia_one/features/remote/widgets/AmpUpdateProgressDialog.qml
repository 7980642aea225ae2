pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Remote
import Ui.Kit

// The firmware update's wait: the message over a rounded progress bar that its controller
// fills; the dialog closes itself when the controller finishes.
Column {
    id: root

    required property AmpUpdateProgress progress
    property QtObject request: null
    readonly property ampSettingMetrics metrics: Theme.ampSetting

    objectName: "ampUpdateProgress"
    width: parent ? parent.width : implicitWidth
    spacing: root.metrics.labelGap

    Text {
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        text: qsTrId("amp_update_message")
        color: Theme.textPrimary
        font: TextStyles.regular(root.metrics.keyValueTextSize)
    }

    Rectangle {
        width: root.width
        height: root.metrics.progressHeight
        radius: height / 2
        color: root.metrics.trackOff

        Rectangle {
            objectName: "ampUpdateBar"
            width: parent.width * root.progress.progress / 100
            height: parent.height
            radius: height / 2
            color: root.metrics.accent
        }
    }
}
