pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A service sync's progress of a DialogService request.
SyncProgressDialog {
    id: root

    required property OrviaDialogRequest request

    title: root.request.title
    confirmText: root.request.confirmText
    statusText: root.request.statusText
    headerText: root.request.headerText
    done: root.request.done
    total: root.request.total
    onConfirmed: root.request.confirm()
}
