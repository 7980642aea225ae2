pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit

// The app-update dialog: the running and the new version, the last failure to open the download
// page, and the release notes, with the install button (it opens the download page) and the
// cancel button, over a scrim that takes every click.
NoticeScrim {
    id: root

    // An AppUpdateOverlayState: `shown`, `currentVersion`, `controller`.
    required property QtObject overlayState

    shown: root.overlayState.shown

    OrviaDialog {
        objectName: "appUpdateDialog"
        anchors.fill: parent
        title: qsTrId("notice")
        confirmText: qsTrId("systeminfo_option_install")
        cancelText: qsTrId("cancel")
        onConfirmed: root.overlayState.blocToConfirm()
        onCancelled: root.overlayState.blocToCancel()

        ColumnLayout {
            width: parent.width
            spacing: Theme.optionRowGap

            Text {
                objectName: "appUpdateText"
                Layout.fillWidth: true
                text: qsTrId("app_update_dialog_content")
                      .arg(root.overlayState.currentVersion)
                      .arg(root.overlayState.controller.downloadVersion)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.textPrimary
                font: TextStyles.regular(Theme.dialogMessageSize)
            }

            Text {
                objectName: "appUpdateError"
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.overlayState.controller.lastError
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.errorText
                font: TextStyles.regular(Theme.dialogMessageSize)
            }

            AppUpdateReleaseNotes {
                Layout.fillWidth: true
                visible: root.overlayState.controller.releaseNoteLines.length > 0
                lines: root.overlayState.controller.releaseNoteLines
            }
        }
    }
}
