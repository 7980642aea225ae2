pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The signed-out prompt of a streaming service: its logo, the sign-in prompt and a gold
// login button half as wide as the room.
Item {
    id: root

    property string logoPath: ""

    signal login()

    implicitHeight: column.implicitHeight

    Column {
        id: column

        anchors.centerIn: parent
        width: root.width - 2 * ControlTheme.signInSideInset

        AppImage {
            objectName: "serviceLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.logoPath !== ""
            width: ControlTheme.signInLogoWidth
            height: visible ? implicitHeight * width / Math.max(1, implicitWidth) : 0
            path: root.logoPath
        }

        Item {
            width: 1
            height: root.logoPath !== "" ? ControlTheme.signInGap : 0
        }

        KitText {
            width: parent.width
            text: qsTrId("service_signin_prompt")
            font: TextStyles.regular(16)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 4
        }

        Item {
            width: 1
            height: ControlTheme.signInGap
        }

        OrviaInkWell {
            objectName: "loginButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width / 2
            height: loginText.implicitHeight + 2 * ControlTheme.signInButtonPaddingV
            borderRadius: ControlTheme.signInButtonRadius
            surfaceColor: Theme.brand
            accessibleName: qsTrId("login_button")
            activeFocusOnTab: true
            onTap: root.login()
            Keys.onReturnPressed: root.login()

            KitText {
                id: loginText

                anchors.centerIn: parent
                text: qsTrId("login_button")
                font: TextStyles.semiBold(14)
            }

            Rectangle {
                anchors.fill: parent
                radius: ControlTheme.signInButtonRadius
                color: "transparent"
                border.width: parent.activeFocus ? 2 : 0
                border.color: Theme.textPrimary
            }
        }

        Item {
            width: 1
            height: ControlTheme.signInBottomGap
        }
    }
}
