pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// The fields of the add-network-folder dialog: the share's URL, user and password, written
// into the dialog's form as they are typed.
Column {
    id: root

    required property NetworkFolderForm form
    property OrviaDialogRequest request

    objectName: "addNetworkFolderContent"
    width: parent ? parent.width : implicitWidth
    spacing: 0

    KitText {
        text: qsTrId("network_share_path")
        font: TextStyles.regular(FolderStyle.dialogLabelSize)
    }

    Item { width: 1; height: FolderStyle.lineGap }

    KitText {
        text: "ex://host/share or smb://host/share"
        color: CardTheme.gold
        font: TextStyles.regular(FolderStyle.smallText)
    }

    Item { width: 1; height: FolderStyle.fieldGap }

    NetworkFormField {
        objectName: "networkUrlField"
        width: root.width
        placeholderText: "smb://host/share"
        inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
        text: root.form.url
        onTextEdited: root.form.url = text
    }

    Item { width: 1; height: FolderStyle.blockGap }

    KitText {
        text: qsTrId("network_share_id")
        font: TextStyles.regular(FolderStyle.dialogLabelSize)
    }

    Item { width: 1; height: FolderStyle.fieldGap }

    NetworkFormField {
        objectName: "networkUserField"
        width: root.width
        placeholderText: qsTrId("network_share_id")
        text: root.form.id
        onTextEdited: root.form.id = text
    }

    Item { width: 1; height: FolderStyle.blockGap }

    KitText {
        text: qsTrId("network_share_pw")
        font: TextStyles.regular(FolderStyle.dialogLabelSize)
    }

    Item { width: 1; height: FolderStyle.fieldGap }

    NetworkFormField {
        objectName: "networkPasswordField"
        width: root.width
        placeholderText: qsTrId("network_share_pw")
        password: true
        toggle: false
        text: root.form.password
        onTextEdited: root.form.password = text
    }
}
