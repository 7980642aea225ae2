pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Radio

// The body of the add-channel dialog: the channel's name and its stream address, empty at
// every opening. What is typed goes to `form`, whose check the dialog's confirm button runs.
Column {
    id: root

    required property OrviaDialogRequest request
    required property RadioAddChannelForm form

    objectName: "radioAddChannelContent"
    width: Theme.radio.dialogWidth
    spacing: 0

    RadioFieldLabel {
        label: qsTrId("radio_channel_name")
    }

    OrviaTextField {
        objectName: "radioChannelNameField"
        width: root.width
        boxed: true
        placeholderText: qsTrId("radio_channel_name")
        onTextEdited: root.form.editName(text)
    }

    Item {
        width: 1
        height: Theme.radio.fieldGap
    }

    RadioFieldLabel {
        label: qsTrId("radio_channel_url")
    }

    OrviaTextField {
        objectName: "radioChannelUrlField"
        width: root.width
        boxed: true
        placeholderText: qsTrId("radio_channel_url_hint")
        inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
        onTextEdited: root.form.editUrl(text)
    }
}
