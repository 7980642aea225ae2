pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Dudovorade

// The store notice the streamer pushes, over any screen: confirm opens the store section of
// the settings.
NoticeScrim {
    id: root

    required property DudovOradeUpdateOverlayState overlayState

    shown: root.overlayState.shown

    OrviaDialog {
        objectName: "dudovOradeNotice"
        anchors.fill: parent
        title: qsTrId("notice")
        message: root.overlayState.messageKey.length > 0 ? qsTrId(root.overlayState.messageKey) : ""
        confirmText: qsTrId("confirm")
        cancelText: qsTrId("cancel")
        onConfirmed: root.overlayState.confirm()
        onCancelled: root.overlayState.cancel()
    }
}
