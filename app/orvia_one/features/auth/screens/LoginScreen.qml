pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Auth

// The login page ("/login"): e-mail and password, the failure line, the login button, the way
// to find an account and to sign up, and the note under them. What the checks say and when the
// page goes is its holder's (LoginController).
FocusScope {
    id: root

    required property AuthScreens authScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property LoginController login: root.authScreens.createLogin(root, root.pageKey)

    objectName: "loginScreen"

    // Takes the focus from the fields before a request goes.
    Item {
        id: focusSink

        focus: false
        activeFocusOnTab: false
    }

    AuthForm {
        anchors.fill: parent
        title: qsTrId("login_heading")

        OrviaTextField {
            id: email

            objectName: "loginEmail"
            width: parent.width
            placeholderText: qsTrId("login_email_hint")
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            fontSize: AuthStyle.fieldTextSize
            KeyNavigation.tab: password
            onAccepted: password.forceActiveFocus()
        }

        OrviaTextField {
            id: password

            objectName: "loginPassword"
            width: parent.width
            placeholderText: qsTrId("login_password_hint")
            passwordMode: true
            fontSize: AuthStyle.fieldTextSize
            onAccepted: submit.activated()
        }

        KitText {
            objectName: "loginError"
            width: parent.width
            visible: root.login.errorText !== ""
            text: root.login.errorText
            color: Theme.errorText
            font: TextStyles.regular(AuthStyle.noteSize)
            wrapMode: Text.Wrap
            maximumLineCount: 3
        }

        AuthPillButton {
            id: submit

            objectName: "loginSubmit"
            width: parent.width
            label: qsTrId("login_button")
            filled: true
            busy: root.login.submitting
            onActivated: {
                focusSink.forceActiveFocus();
                root.login.blocToSubmit(email.text, password.text);
            }
        }

        OrviaInkWell {
            objectName: "loginFind"
            anchors.horizontalCenter: parent.horizontalCenter
            width: findText.implicitWidth + 2 * AuthStyle.rowGap
            height: AuthStyle.pillHeight
            accessibleName: findText.text
            onTap: root.login.blocToOpenFind()

            KitText {
                id: findText

                anchors.centerIn: parent
                text: qsTrId("login_find")
                color: Theme.textSecondary
                font: TextStyles.regular(AuthStyle.fieldTextSize)
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.divider
        }

        AuthPillButton {
            objectName: "loginSignUp"
            width: parent.width
            label: qsTrId("login_signup")
            onActivated: root.login.blocToOpenSignUp()
        }

        KitText {
            objectName: "loginNote"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTrId("login_desc")
            color: Theme.textSecondary
            font: TextStyles.regular(AuthStyle.noteSize)
            wrapMode: Text.Wrap
            maximumLineCount: 4
        }
    }
}
