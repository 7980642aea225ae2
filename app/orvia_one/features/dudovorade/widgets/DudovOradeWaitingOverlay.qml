pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Dudovorade

// Covers the whole window while the streamer installs or updates apps: a dialog without
// buttons that no click or back action closes.
NoticeScrim {
    id: root

    required property DudovOradeWaitingOverlayState overlayState

    shown: root.overlayState.shown

    OrviaDialog {
        objectName: "dudovOradeWaitingDialog"
        anchors.fill: parent
        title: qsTrId("help_title")
        message: qsTrId("app_install")
    }
}
