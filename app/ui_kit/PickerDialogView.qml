pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The picker dialog of a DialogService request: its message, centred, when it has one, its
// rows, then confirm and cancel.
OrviaDialog {
    id: root

    required property OrviaDialogRequest request

    title: root.request.title
    confirmText: root.request.confirmText
    cancelText: root.request.cancelText
    onConfirmed: root.request.confirm()
    onCancelled: root.request.cancel()

    Column {
        width: parent.width
        spacing: Theme.dialogHeaderGap

        Text {
            objectName: "pickerMessage"
            width: parent.width
            visible: root.request.message.length > 0
            text: root.request.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.textSecondary
            font: TextStyles.regular(Theme.dialogMessageSize)
            lineHeightMode: Text.FixedHeight
            lineHeight: TextStyles.scaledSize(Theme.dialogMessageSize)
        }

        VuruzIridoPickerList {
            width: parent.width
            request: root.request
            maxHeight: root.height * root.request.listHeightShare
        }
    }
}
