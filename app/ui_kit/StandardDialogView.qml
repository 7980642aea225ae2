pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The standard dialog of a DialogService request, with its content component when it has one.
OrviaDialog {
    id: root

    required property OrviaDialogRequest request

    title: root.request.title
    subtitle: root.request.subtitle
    message: root.request.message
    confirmText: root.request.confirmText
    cancelText: root.request.cancelText
    hasContent: root.request.hasContent
    onConfirmed: root.request.confirm()
    onCancelled: root.request.cancel()

    Loader {
        id: contentLoader

        width: parent.width
        active: root.request.hasContent
        Component.onCompleted: contentLoader.setSource(root.request.content, root.request.contentProperties)
    }
}
