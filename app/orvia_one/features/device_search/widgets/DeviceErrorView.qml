pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSearch

// The device error page's body: on black, a centred dark card with the content of the error
// the controller shows (nothing while it shows none). Back requests go to the controller,
// which refuses them until the page closes itself.
Rectangle {
    id: root

    required property DeviceErrorScreenController controller

    readonly property deviceSearchMetrics metrics: Theme.deviceSearch
    readonly property deviceErrorMetrics errorMetrics: Theme.deviceError

    color: Theme.background
    focus: true
    Keys.onEscapePressed: root.controller.backRequested()
    Keys.onBackPressed: root.controller.backRequested()

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.BackButton
        onClicked: root.controller.backRequested()
    }

    Flickable {
        id: scroller

        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, card.height + 2 * root.errorMetrics.gap)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Rectangle {
            id: card

            objectName: "errorCard"
            visible: root.controller.kind !== "none"
            x: (scroller.width - width) / 2
            y: Math.max(root.errorMetrics.gap, (scroller.height - height) / 2)
            width: Math.min(root.metrics.errorCardMaxWidth, scroller.width * root.metrics.errorCardShare)
            height: content.implicitHeight + 2 * root.errorMetrics.cardPadding
            radius: root.errorMetrics.cardRadius
            color: Theme.devicePanel

            Column {
                id: content

                x: root.errorMetrics.cardPadding
                y: root.errorMetrics.cardPadding
                width: card.width - 2 * root.errorMetrics.cardPadding

                DeviceErrorSleepContent {
                    objectName: "sleepContent"
                    width: parent.width
                    visible: root.controller.kind === "sleep"
                    controller: root.controller
                }

                DeviceErrorWifiContent {
                    objectName: "wifiContent"
                    width: parent.width
                    visible: root.controller.kind === "wifi"
                    controller: root.controller
                }

                DeviceErrorConnectFailContent {
                    objectName: "connectFailContent"
                    width: parent.width
                    visible: root.controller.kind === "connectFail"
                    controller: root.controller
                }
            }
        }
    }
}
