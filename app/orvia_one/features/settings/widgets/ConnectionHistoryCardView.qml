pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Settings

// One remembered network: this computer's address on it, the streamer's name and details.
Rectangle {
    id: root

    required property string shownAddress
    required property string deviceName
    required property string details
    required property bool active

    objectName: "connectionHistoryCard"
    implicitHeight: column.implicitHeight + 2 * DevicePaneStyle.historyPadding
    radius: DevicePaneStyle.cardRadius
    color: DevicePaneStyle.cardBackground
    border.width: 1
    border.color: root.active ? Theme.brand : DevicePaneStyle.cardBorder

    Column {
        id: column

        x: DevicePaneStyle.historyPadding
        y: DevicePaneStyle.historyPadding
        width: root.width - 2 * DevicePaneStyle.historyPadding
        spacing: DevicePaneStyle.lineGap

        Row {
            spacing: DevicePaneStyle.lineGap

            KitText {
                text: "My IP"
                color: DevicePaneStyle.quietText
                font: TextStyles.regular(DevicePaneStyle.historyTextSize)
            }

            KitText {
                objectName: "connectionHistoryAddress"
                text: root.shownAddress
                font: TextStyles.semiBold(DevicePaneStyle.historyTextSize)
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: DevicePaneStyle.cardBorder
        }

        KitText {
            objectName: "connectionHistoryName"
            width: parent.width
            text: root.deviceName
            font: TextStyles.bold(DevicePaneStyle.historyNameSize)
        }

        KitText {
            objectName: "connectionHistoryDetails"
            width: parent.width
            text: root.details
            color: DevicePaneStyle.quietText
            font: TextStyles.regular(DevicePaneStyle.historyTextSize)
        }
    }
}
