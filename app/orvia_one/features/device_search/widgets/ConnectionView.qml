pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Ui.Kit
import Orvia.Features.DeviceSearch

// The manual connection screen: the explanation, the address field, save, and disconnect
// while a streamer is connected.
Rectangle {
    id: root

    required property ConnectionScreenController controller

    readonly property connectionMetrics metrics: Theme.connection

    color: Theme.background

    ConnectionAppBar {
        id: bar

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        title: qsTrId("connection_title")
        onBackClicked: root.controller.back()
    }

    Flickable {
        id: scroller

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: list.implicitHeight + 2 * root.metrics.padding
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: list

            x: root.metrics.padding
            y: root.metrics.padding
            width: scroller.width - 2 * root.metrics.padding
            spacing: root.metrics.gap

            Text {
                width: parent.width
                text: qsTrId("connection_desc")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.deviceNeutral
                font: TextStyles.regular(root.metrics.descSize)
            }

            Column {
                width: parent.width
                spacing: root.metrics.smallGap

                Text {
                    text: qsTrId("connection_ip")
                    textFormat: Text.PlainText
                    color: Theme.textPrimary
                    font: TextStyles.regular(root.metrics.labelSize)
                }

                TextField {
                    id: field

                    objectName: "addressField"
                    width: parent.width
                    height: root.metrics.fieldHeight
                    text: root.controller.address
                    placeholderText: qsTrId("connection_ip_hint")
                    inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                    leftPadding: root.metrics.fieldPadding
                    rightPadding: root.metrics.fieldPadding
                    font: TextStyles.regular(root.metrics.fieldTextSize)
                    color: Theme.textPrimary
                    placeholderTextColor: Theme.textSecondary
                    background: Rectangle {
                        radius: root.metrics.radius
                        color: Theme.deviceFieldBackground
                    }
                    onTextEdited: root.controller.addressEdited(text)
                }
            }

            ConnectionButton {
                objectName: "saveButton"
                text: qsTrId("connection_save")
                onClicked: root.controller.saveFromQml()
            }

            ConnectionButton {
                objectName: "disconnectButton"
                visible: root.controller.connected
                outlined: true
                text: qsTrId("connection_disconnect")
                onClicked: root.controller.disconnectFromQml()
            }
        }
    }
}
