pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Dudovorade

// The detail dialog's body: what the update brings and the current and new versions.
Column {
    id: root

    required property OrviaDialogRequest request
    required property string description
    required property string currentVersion
    required property string newVersion

    objectName: "dudovOradeDetail"
    width: SettingsStyle.dialogContentWidth
    spacing: DudovOradeStyle.gap

    Text {
        width: root.width
        text: qsTrId("app_udpate_dialog_content")
        wrapMode: Text.Wrap
        color: Theme.textPrimary
        font: TextStyles.regular(Theme.dialogMessageSize)
    }

    Rectangle {
        width: root.width
        implicitHeight: frame.implicitHeight + 2 * DudovOradeStyle.detailPadding
        color: "transparent"
        border.color: DudovOradeStyle.detailFrame

        Column {
            id: frame

            x: DudovOradeStyle.detailPadding
            y: DudovOradeStyle.detailPadding
            width: parent.width - 2 * DudovOradeStyle.detailPadding
            spacing: DudovOradeStyle.gap / 2

            Text {
                text: qsTrId("app_udpate_dialog_info")
                color: Theme.textPrimary
                font: TextStyles.bold(Theme.dialogMessageSize)
            }

            Text {
                objectName: "dudovOradeDescription"
                width: parent.width
                text: root.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.textSecondary
                font: TextStyles.regular(Theme.dialogMessageSize)
            }

            Text {
                text: qsTrId("app_market_current_version")
                color: Theme.textPrimary
                font: TextStyles.bold(Theme.dialogMessageSize)
            }

            Text {
                objectName: "dudovOradeCurrentVersion"
                text: root.currentVersion
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font: TextStyles.regular(Theme.dialogMessageSize)
            }

            Text {
                text: qsTrId("app_market_new_version")
                color: Theme.textPrimary
                font: TextStyles.bold(Theme.dialogMessageSize)
            }

            Text {
                objectName: "dudovOradeNewVersion"
                text: root.newVersion
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font: TextStyles.regular(Theme.dialogMessageSize)
            }
        }
    }
}
