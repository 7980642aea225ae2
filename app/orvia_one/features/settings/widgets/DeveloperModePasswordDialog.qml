pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Ui.Kit
import Orvia.App.State
import Orvia.Shared
import Orvia.Features.Settings

// The developer-mode password, asked while the prompt is open; what is typed is never shown.
Popup {
    id: root

    property DeveloperModePasswordPrompt prompt: null
    required property AppInfoView view

    objectName: "developerPasswordDialog"
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    modal: true
    closePolicy: Popup.NoAutoClose
    visible: root.prompt !== null && root.prompt.open
    padding: Theme.dialogPaddingSide
    onVisibleChanged: field.text = ""

    background: Rectangle {
        color: Theme.dialogSurface
        radius: Theme.dialogRadius
    }

    contentItem: Column {
        width: SettingsStyle.dialogContentWidth
        spacing: Theme.dialogHeaderGap

        KitText {
            text: qsTrId("developer_mode")
            font: TextStyles.semiBold(Theme.dialogTitleSize)
        }

        OrviaTextField {
            id: field

            objectName: "developerPasswordField"
            width: parent.width
            height: SettingsStyle.passwordFieldHeight
            passwordMode: true
            focus: true
            onAccepted: root.view.confirmPassword(field.text)
        }

        Row {
            anchors.right: parent.right
            spacing: Theme.dialogButtonSpacing

            OrviaActionButton {
                objectName: "developerPasswordCancel"
                label: qsTrId("cancel")
                backgroundColor: Theme.dialogSecondaryButton
                onTap: root.view.cancelPassword()
            }

            OrviaActionButton {
                objectName: "developerPasswordConfirm"
                label: qsTrId("confirm")
                onTap: root.view.confirmPassword(field.text)
            }
        }
    }
}
