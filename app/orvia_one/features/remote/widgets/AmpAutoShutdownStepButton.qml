pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A round "−" or "+" of the auto power-off dialog.
OrviaInkWell {
    id: root

    required property string label

    width: Theme.ampSetting.stepButtonSize
    height: Theme.ampSetting.stepButtonSize
    circular: true
    fallbackCursor: Qt.PointingHandCursor
    accessibleName: root.label

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.color: Theme.ampSetting.mark
        border.width: 1
    }

    Text {
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: root.label
        color: Theme.textPrimary
        lineHeight: 1.0
        font: TextStyles.semiBold(Theme.ampSetting.stepTextSize)
    }
}
