pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Auth

// The sign-up page ("/signup"): e-mail, nickname with its check, password and its
// confirmation, the privacy agreement and the completion button. The order of the checks, the
// toasts and when the page goes are its holder's (SignupBloc).
FocusScope {
    id: root

    required property AuthScreens authScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property SignupBloc signup: root.authScreens.createSignUp(root, root.pageKey)

    objectName: "signUpScreen"

    Item {
        id: focusSink
    }

    AuthForm {
        anchors.fill: parent
        title: qsTrId("signup_title")

        OrviaTextField {
            id: email

            objectName: "signUpEmail"
            width: parent.width
            placeholderText: qsTrId("login_email_hint")
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            fontSize: AuthStyle.fieldTextSize
            onAccepted: nickname.forceActiveFocus()
        }

        KitText {
            width: parent.width
            text: qsTrId("signup_email_verify")
            color: Theme.textSecondary
            font: TextStyles.regular(AuthStyle.noteSize)
            wrapMode: Text.Wrap
            maximumLineCount: 3
        }

        OrviaTextField {
            id: nickname

            objectName: "signUpNickname"
            width: parent.width
            placeholderText: qsTrId("signup_nickname")
            fontSize: AuthStyle.fieldTextSize
            onTextEdited: root.signup.blocToResetNickname()
            onAccepted: password.forceActiveFocus()
            suffix: Component {
                OrviaInkWell {
                    objectName: "signUpCheckNickname"
                    implicitWidth: checkText.implicitWidth + AuthStyle.rowGap
                    implicitHeight: checkText.implicitHeight + AuthStyle.rowGap / 2
                    enabled: !root.signup.checkingNickname
                    accessibleName: checkText.text
                    onTap: root.signup.blocToCheckNickname(nickname.text)

                    KitText {
                        id: checkText

                        anchors.centerIn: parent
                        text: qsTrId("signup_check_dup")
                        color: Theme.brand
                        font: TextStyles.regular(AuthStyle.noteSize)
                    }
                }
            }
        }

        OrviaTextField {
            id: password

            objectName: "signUpPassword"
            width: parent.width
            placeholderText: qsTrId("login_password_hint")
            passwordMode: true
            fontSize: AuthStyle.fieldTextSize
            onAccepted: confirmation.forceActiveFocus()
        }

        OrviaTextField {
            id: confirmation

            objectName: "signUpConfirmation"
            width: parent.width
            placeholderText: qsTrId("signup_password_confirm")
            passwordMode: true
            fontSize: AuthStyle.fieldTextSize
            onAccepted: complete.activated()
        }

        AuthPillButton {
            objectName: "signUpPrivacy"
            width: parent.width
            label: (root.signup.privacyAgreed ? "✓  " : "") + qsTrId("signup_privacy_view")
            filled: root.signup.privacyAgreed
            onActivated: root.signup.blocToOpenPrivacy()
        }

        AuthPillButton {
            id: complete

            objectName: "signUpComplete"
            width: parent.width
            label: qsTrId("signup_complete")
            busy: root.signup.submitting
            onActivated: {
                focusSink.forceActiveFocus();
                root.signup.blocToSubmit(email.text, nickname.text, password.text, confirmation.text);
            }
        }
    }
}
