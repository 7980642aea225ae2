pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Dudovorade

// The update-all question's body: how many apps, then each one's name.
Column {
    id: root

    required property OrviaDialogRequest request
    required property string message
    required property list<string> names

    objectName: "dudovOradeUpdateAll"
    width: SettingsStyle.dialogContentWidth
    spacing: DudovOradeStyle.gap / 2

    Text {
        width: root.width
        text: root.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.textPrimary
        font: TextStyles.regular(Theme.dialogMessageSize)
    }

    Repeater {
        model: root.names

        delegate: Text {
            required property string modelData

            width: root.width
            text: modelData
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            color: Theme.textPrimary
            font: TextStyles.bold(Theme.dialogMessageSize)
        }
    }
}
