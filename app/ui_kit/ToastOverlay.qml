pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The current toast over the whole window, and above it the CD play-block notice. The toast
// ignores the pointer; while the CD notice shows, the overlay takes every click.
Item {
    id: root

    required property ToastOverlayController controller

    Rectangle {
        id: bubble

        objectName: "toastBubble"
        visible: root.controller.toastVisible
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.controller.toastY(root.controller.toastPosition, root.height, bubble.height)
        width: Math.min(toastText.implicitWidth, root.width * Theme.toastMaxWidthShare - 2 * Theme.toastPaddingHorizontal) + 2 * Theme.toastPaddingHorizontal
        height: toastText.implicitHeight + 2 * Theme.toastPaddingVertical
        radius: Theme.toastRadius
        color: root.controller.toastBackground

        Text {
            id: toastText

            objectName: "toastText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, root.width * Theme.toastMaxWidthShare - 2 * Theme.toastPaddingHorizontal)
            text: root.controller.toastText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: root.controller.toastTextColor
            font: TextStyles.regular(Theme.toastTextSize)
            lineHeightMode: Text.FixedHeight
            lineHeight: TextStyles.lineHeight(Theme.toastTextSize)
        }
    }

    NoticeScrim {
        objectName: "cdNotice"
        shown: root.controller.cdNoticeShown

        OrviaDialog {
            anchors.fill: parent
            title: qsTrId("cd_play_dlg_title")
            message: qsTrId("cd_play_cancel_dlg_content")
            cancelText: qsTrId("cancel")
            confirmText: qsTrId("confirm")
            onConfirmed: root.controller.confirmCdNotice()
            onCancelled: root.controller.cancelCdNotice()
        }
    }
}
