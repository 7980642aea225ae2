pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Ui.Kit

// What the window shows while the app starts: the app's background, and when the start-up
// failed, what went wrong and a way to quit.
Rectangle {
    id: root

    required property QtObject startUp

    anchors.fill: parent
    color: Theme.background

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.dialogInsetHorizontal, Theme.dialogMaxWidth)
        spacing: Theme.dialogHeaderGap
        visible: root.startUp.failed

        Label {
            objectName: "startUpFailedTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTrId("startup_failed_title")
            color: Theme.textPrimary
            font: TextStyles.regular(Theme.dialogTitleSize)
        }

        Label {
            objectName: "startUpError"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.startUp.errorText
            textFormat: Text.PlainText
            color: Theme.textSecondary
            font: TextStyles.regular(Theme.dialogMessageSize)
        }

        Button {
            objectName: "startUpQuit"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTrId("startup_quit")
            onClicked: root.startUp.quit()
        }
    }
}
