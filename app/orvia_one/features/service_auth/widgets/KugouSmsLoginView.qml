pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.ServiceAuth

// The Kugou SMS sign-in form: the calling code and the number, the SMS code with its request
// control, and the sign-in control, over Kugou's background picture. Its texts are Kugou's
// own fixed texts.
Rectangle {
    id: root

    required property KugouSmsLoginController controller

    color: "black"
    Component.onCompleted: root.controller.start()

    AppImage {
        anchors.fill: parent
        path: "assets/images/png/kugou_login_bg.png"
        fit: Image.PreserveAspectCrop
        opacity: 0.6
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.7)
    }

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, form.implicitHeight)
        clip: true

        ColumnLayout {
            id: form

            anchors.centerIn: parent
            width: Math.max(0, root.width / 2 - SmsLoginMetrics.formWidthInset)
            spacing: SmsLoginMetrics.rowGap

            AppImage {
                objectName: "kugouLogo"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredHeight: SmsLoginMetrics.logoHeight
                Layout.preferredWidth: SmsLoginMetrics.logoHeight * implicitWidth / Math.max(1, implicitHeight)
                path: "assets/images/png/kugou_login_logo.png"
            }

            KitText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "超高音质尽在于此"
                font: TextStyles.regular(16)
            }

            Item {
                Layout.preferredHeight: SmsLoginMetrics.formGap
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.minimumHeight: SmsLoginMetrics.rowHeight

                OrviaInkWell {
                    objectName: "areaPicker"
                    Layout.fillHeight: true
                    Layout.preferredWidth: areaRow.implicitWidth
                    onTap: root.controller.openAreaPicker()

                    Row {
                        id: areaRow

                        anchors.verticalCenter: parent.verticalCenter
                        spacing: SmsLoginMetrics.itemGap

                        KitText {
                            objectName: "phoneCode"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.controller.phoneCode
                            font: TextStyles.regular(16)
                        }

                        KitText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "▾"
                            font: TextStyles.regular(16)
                            color: Theme.textSecondary
                        }
                    }
                }

                Rectangle {
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: SmsLoginMetrics.rowHeight / 2
                    color: Theme.divider
                }

                OrviaTextField {
                    objectName: "mobileField"
                    Layout.fillWidth: true
                    placeholderText: "请输入手机号"
                    counterText: ""
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    maximumLength: root.controller.maxMobileDigits
                    validator: RegularExpressionValidator {
                        regularExpression: /[0-9]*/
                    }
                    text: root.controller.mobile
                    onTextEdited: root.controller.editMobile(text)
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.minimumHeight: SmsLoginMetrics.rowHeight

                KitText {
                    text: "验证码"
                    font: TextStyles.regular(16)
                }

                OrviaTextField {
                    objectName: "codeField"
                    Layout.fillWidth: true
                    placeholderText: "请输入验证码"
                    counterText: ""
                    inputMethodHints: Qt.ImhDigitsOnly
                    text: root.controller.code
                    onTextEdited: root.controller.editCode(text)
                }

                OrviaInkWell {
                    objectName: "requestCode"
                    Layout.fillHeight: true
                    Layout.preferredWidth: codeLabel.implicitWidth + 2 * SmsLoginMetrics.itemGap
                    enabled: root.controller.codeEnabled
                    onTap: root.controller.requestCode()

                    KitText {
                        id: codeLabel

                        anchors.centerIn: parent
                        text: root.controller.codeLabel
                        textFormat: Text.PlainText
                        font: TextStyles.regular(14)
                        color: parent.enabled ? Theme.brand : Theme.textSecondary
                    }
                }
            }

            OrviaInkWell {
                objectName: "loginButton"
                Layout.fillWidth: true
                Layout.preferredHeight: SmsLoginMetrics.rowHeight
                borderRadius: ControlTheme.signInButtonRadius
                surfaceColor: Theme.brand
                enabled: !root.controller.busy
                onTap: root.controller.login()

                KitText {
                    anchors.centerIn: parent
                    text: root.controller.loginLabel
                    font: TextStyles.semiBold(16)
                }
            }
        }
    }
}
