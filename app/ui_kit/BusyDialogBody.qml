pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The body of a busy dialog: the spinning loading picture above the message, both centred.
Column {
    id: root

    required property string message
    property OrviaDialogRequest request

    spacing: Theme.dialogHeaderGap

    OrviaLoadingIndicator {
        objectName: "busyIndicator"
        anchors.horizontalCenter: parent.horizontalCenter
    }

    Text {
        objectName: "busyMessage"
        width: root.width
        text: root.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.textSecondary
        font: TextStyles.regular(Theme.dialogMessageSize)
        lineHeightMode: Text.FixedHeight
        lineHeight: TextStyles.scaledSize(Theme.dialogMessageSize)
    }
}
