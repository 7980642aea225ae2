pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ui.Kit

// The form field of sign-in, network forms, naming and the dialogs: plain or boxed, with an
// optional password mode (hidden at first, an eye to show it) and an extra trailing control.
// Right click offers Paste only.
TextField {
    id: root

    // The visible-password input type: the text is hidden behind "•" and kept on one line.
    property bool passwordMode: false
    property bool showPasswordToggle: true
    property bool boxed: false
    property real fontSize: Theme.field.textSize
    // Replaces the length counter; "" hides it. Without it a field with a maximumLength counts.
    property string counterText: root.maximumLength < 32767 ? root.length + "/" + root.maximumLength : ""
    // An extra trailing control, before the eye.
    property Component suffix: null
    // A revealed password stays revealed across rebuilds; turning into a password field hides it.
    property bool obscured: root.passwordMode
    // What a screen reader calls the field: its hint unless the caller names it.
    property string accessibleName: root.placeholderText

    onPasswordModeChanged: root.obscured = root.passwordMode

    echoMode: root.passwordMode && root.obscured ? TextInput.Password : TextInput.Normal
    passwordCharacter: FieldStyle.passwordCharacter
    color: Theme.textPrimary
    placeholderTextColor: root.boxed ? FieldStyle.boxedHint : FieldStyle.hint
    Accessible.name: root.accessibleName
    selectionColor: Theme.brand
    font: TextStyles.regular(root.fontSize)
    leftPadding: root.boxed ? Theme.field.boxedPaddingHorizontal : Theme.field.paddingHorizontal
    rightPadding: (root.boxed ? Theme.field.boxedPaddingHorizontal : Theme.field.paddingHorizontal)
        + trailing.width
    topPadding: root.boxed ? Theme.field.boxedPaddingVertical : Theme.field.paddingVertical
    bottomPadding: root.boxed ? Theme.field.boxedPaddingVertical : Theme.field.paddingVertical
    hoverEnabled: true

    cursorDelegate: Rectangle {
        width: 1
        color: Theme.brand
        visible: root.cursorVisible
    }

    background: Rectangle {
        radius: root.boxed ? FieldStyle.boxedRadius : FieldStyle.radius
        color: root.boxed ? FieldStyle.boxedFill : FieldStyle.fill
        border.width: root.activeFocus || root.boxed ? 1 : 0
        border.color: root.activeFocus ? Theme.brand : FieldStyle.boxedBorder
        opacity: root.enabled ? 1 : 0.5
    }

    RowLayout {
        id: trailing

        anchors.right: parent.right
        anchors.rightMargin: Theme.field.trailingInset
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        // A Repeater makes the suffix: Qt 6.4's Loader refuses a component of a file that binds
        // its components.
        Repeater {
            model: root.suffix !== null ? 1 : 0
            delegate: root.suffix
        }

        OrviaGestureDetector {
            objectName: "passwordToggle"
            visible: root.passwordMode && root.showPasswordToggle
            Layout.preferredWidth: Theme.field.toggleSize
            Layout.preferredHeight: Theme.field.toggleSize
            onTap: root.obscured = !root.obscured

            AppImage {
                anchors.centerIn: parent
                width: Theme.field.iconSize
                height: Theme.field.iconSize
                path: root.obscured ? "assets/images/png/icon_eye_off.png"
                                    : "assets/images/png/icon_eye.png"
                opacity: root.boxed ? FieldStyle.boxedHintIconOpacity : FieldStyle.hintIconOpacity
            }
        }
    }

    Text {
        anchors.top: parent.bottom
        anchors.right: parent.right
        anchors.topMargin: Theme.field.counterGap
        visible: root.counterText.length > 0
        text: root.counterText
        textFormat: Text.PlainText
        font: TextStyles.regular(12)
        color: FieldStyle.counter
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: eventPoint => menu.popup(root, eventPoint.position.x, eventPoint.position.y)
    }

    OrviaEditableContextMenu {
        id: menu

        field: root
    }
}
