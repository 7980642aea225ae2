pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Settings

// The body of the name dialog: one empty, focused line for the new name.
Item {
    id: root

    required property OrviaDialogRequest request
    required property NameDraft draft

    objectName: "nameInputContent"
    implicitHeight: DevicePaneStyle.fieldHeight

    OrviaTextField {
        objectName: "nameInputField"
        anchors.fill: parent
        boxed: true
        focus: true
        fontSize: DevicePaneStyle.fieldTextSize
        onTextChanged: root.draft.text = text
        Component.onCompleted: forceActiveFocus()
    }
}
