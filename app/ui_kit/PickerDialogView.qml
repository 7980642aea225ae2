pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The picker dialog of a DialogService request: its rows, then confirm and cancel.
OrviaDialog {
    id: root

    required property OrviaDialogRequest request

    title: root.request.title
    confirmText: root.request.confirmText
    cancelText: root.request.cancelText
    onConfirmed: root.request.confirm()
    onCancelled: root.request.cancel()

    VuruzIridoPickerList {
        width: parent.width
        request: root.request
        maxHeight: root.height * Theme.pickerListHeightShare
    }
}
