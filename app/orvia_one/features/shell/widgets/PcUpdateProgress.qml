pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.App

// The running download of an app update: its title, a bar filled to the percent and the
// percent itself, on a dark card.
Rectangle {
    id: root

    // 0..100.
    required property int percent
    // The percent followed by "%".
    required property string percentLabel

    implicitHeight: column.implicitHeight + 2 * ShellStyle.progressPadding
    radius: ShellStyle.progressRadius
    color: ShellStyle.progressSurface
    border.width: 1
    border.color: ShellStyle.progressBorder

    Column {
        id: column

        anchors.fill: parent
        anchors.margins: ShellStyle.progressPadding
        spacing: ShellStyle.progressGap

        Text {
            width: parent.width
            text: qsTrId("version_title")
            textFormat: Text.PlainText
            font: TextStyles.semiBold(13)
            color: Theme.textPrimary
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        Rectangle {
            width: parent.width
            height: ShellStyle.progressBarHeight
            radius: height / 2
            color: ShellStyle.progressTrack

            Rectangle {
                objectName: "updateProgressFill"
                width: parent.width * root.percent / 100
                height: parent.height
                radius: height / 2
                color: Theme.brand
            }
        }

        Text {
            objectName: "updateProgressText"
            text: root.percentLabel
            textFormat: Text.PlainText
            font: TextStyles.regular(12)
            color: Theme.textSecondary
        }
    }
}
