pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// The fields of the SMB login dialog: the user, then the password (masked, with the show/hide
// button), written into the dialog's form as they are typed. Enter in the password logs in, as
// the dialog's button does.
Column {
    id: root

    required property NetworkFolderForm form
    property OrviaDialogRequest request

    objectName: "smbLoginContent"
    width: parent ? parent.width : implicitWidth
    spacing: FolderStyle.blockGap

    NetworkFormField {
        objectName: "smbUserField"
        width: root.width
        placeholderText: qsTrId("network_share_id")
        text: root.form.id
        onTextEdited: root.form.id = text
    }

    NetworkFormField {
        objectName: "smbPasswordField"
        width: root.width
        placeholderText: qsTrId("network_share_pw")
        password: true
        toggle: true
        text: root.form.password
        onTextEdited: root.form.password = text
        onAccepted: {
            if (root.request)
                root.request.confirm()
        }
    }
}
