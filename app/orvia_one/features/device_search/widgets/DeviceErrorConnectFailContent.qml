pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSearch

// The streamer does not answer: the addresses involved, the search, a reconnect and the
// connection test.
Column {
    id: root

    required property DeviceErrorScreenController controller

    readonly property deviceErrorMetrics errorMetrics: Theme.deviceError

    spacing: root.errorMetrics.gap

    Text {
        width: parent.width
        text: qsTrId("popup_device_fail_title")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.textPrimary
        font: TextStyles.bold(root.errorMetrics.titleSize)
    }

    Text {
        width: parent.width
        text: qsTrId("popup_device_connect_fail")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: Theme.textSecondary
        font: TextStyles.regular(root.errorMetrics.textSize)
    }

    Column {
        width: parent.width
        spacing: root.errorMetrics.smallGap / 2

        Text {
            width: parent.width
            text: qsTrId("popup_device_recently_accessed")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.textPrimary
            font: TextStyles.bold(root.errorMetrics.lineSize)
        }

        Text {
            objectName: "deviceIpLine"
            width: parent.width
            text: root.controller.deviceIpLine
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.textSecondary
            font: TextStyles.regular(root.errorMetrics.lineSize)
        }

        Text {
            objectName: "deviceIdLine"
            width: parent.width
            visible: root.controller.deviceIdLine !== ""
            text: root.controller.deviceIdLine
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.textSecondary
            font: TextStyles.regular(root.errorMetrics.lineSize)
        }

        Text {
            objectName: "phoneIpLine"
            width: parent.width
            text: root.controller.phoneIpLine
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.textSecondary
            font: TextStyles.regular(root.errorMetrics.lineSize)
        }
    }

    Column {
        width: parent.width
        spacing: root.errorMetrics.smallGap

        DeviceErrorButton {
            objectName: "searchButton"
            primary: true
            text: qsTrId("setting_device_search")
            onClicked: root.controller.goToSearch()
        }

        DeviceErrorButton {
            objectName: "reconnectButton"
            text: qsTrId("str_reconnect")
            onClicked: root.controller.reconnectFromQml()
        }

        DeviceErrorButton {
            objectName: "networkTestButton"
            text: qsTrId("orvia_network_test")
            onClicked: root.controller.goToNetworkTest()
        }
    }
}
