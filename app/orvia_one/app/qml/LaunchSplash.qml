pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Ui.Kit

// What the window shows while the app starts: the first picture of the device-checking splash
// that follows it (so its first frame is already the app's), and when the start-up failed,
// what went wrong and a way to quit.
Rectangle {
    id: root

    required property QtObject startUp

    anchors.fill: parent
    color: Theme.background

    // Where the device-checking splash draws it, so the hand-over does not move it.
    DeviceCheckingSplashLogo {
        objectName: "launchLogo"
        anchors.centerIn: parent
        running: false
        visible: !root.startUp.failed
    }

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
