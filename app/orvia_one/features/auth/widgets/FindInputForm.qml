pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Auth

// One tab of the find-account page: a small grey title, the field and an outlined button,
// which hands the field's text on (disabled while `busy`).
Column {
    id: root

    required property string title
    required property string hint
    required property string buttonLabel
    property bool busy: false
    property bool emailKeyboard: false

    signal submit(string text)

    spacing: AuthStyle.rowGap

    KitText {
        width: parent.width
        text: root.title
        color: Theme.textSecondary
        font: TextStyles.regular(AuthStyle.noteSize)
        wrapMode: Text.Wrap
        maximumLineCount: 3
    }

    OrviaTextField {
        id: field

        objectName: root.objectName + "Field"
        width: parent.width
        placeholderText: root.hint
        inputMethodHints: root.emailKeyboard ? Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase : Qt.ImhNone
        fontSize: AuthStyle.fieldTextSize
        onAccepted: button.activated()
    }

    AuthPillButton {
        id: button

        objectName: root.objectName + "Button"
        width: parent.width
        label: root.buttonLabel
        busy: root.busy
        onActivated: root.submit(field.text)
    }
}
