pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The streamer's free-text notice: one confirm button, no title; clicks beside it do nothing.
NoticeScrim {
    id: root

    required property CustomNotiOverlayController controller

    shown: root.controller.noticeVisible

    OrviaDialog {
        objectName: "customNotice"
        anchors.fill: parent
        message: root.controller.noticeText
        confirmText: qsTrId("confirm")
        onConfirmed: root.controller.confirm()
    }
}
