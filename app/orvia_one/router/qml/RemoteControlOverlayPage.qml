pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Orvia.App.Router
import Ui.Kit

// The remote-control pages ("/remote" and its amplifier pages): a panel floating over the page
// they were opened from, which stays painted. A click beside the panel neither closes it nor
// reaches the page below; the close button, Escape, the Back key and the mouse's back button
// pop it, so the user is back where they were.
Item {
    id: root

    required property QtObject router
    // The routed screen's name, its page file and what that page is created with.
    required property string screen
    required property url screenSource
    required property var screenProperties
    property int pageKey: 0

    // The largest the panel may grow in this window, and whether its columns stack.
    readonly property remotePanelSize panelSize: RemotePanel.sizeFor(root.width, root.height)
    readonly property remoteMetrics metrics: Theme.remote

    focus: true
    // The keys reach the page on top, whatever had the focus when it opened.
    StackView.onActivated: root.forceActiveFocus()
    Keys.onEscapePressed: root.router.rootNavigator.maybePop()
    Keys.onBackPressed: root.router.rootNavigator.maybePop()

    MouseArea {
        objectName: "remoteBarrier"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton | Qt.MiddleButton
        Accessible.name: qsTrId("player_action_remote_play_view")
    }

    MouseArea {
        objectName: "remoteMouseBack"
        anchors.fill: parent
        acceptedButtons: Qt.BackButton
        onClicked: root.router.rootNavigator.maybePop()
    }

    Rectangle {
        id: panel

        objectName: "remotePanel"
        anchors.top: parent.top
        anchors.topMargin: root.metrics.panelTop
        anchors.right: parent.right
        anchors.rightMargin: root.metrics.panelRight
        // The screen's own size within the largest: a wide panel as wide as its columns, a
        // narrow one as wide as it may be; as high as the screen until it scrolls.
        width: root.panelSize.narrow || !content.item || content.item.implicitWidth <= 0
            ? root.panelSize.maxWidth
            : Math.min(root.panelSize.maxWidth, content.item.implicitWidth)
        height: !content.item || content.item.implicitHeight <= 0
            ? root.panelSize.maxHeight
            : Math.min(root.panelSize.maxHeight, content.item.implicitHeight)
        radius: root.metrics.panelRadius
        color: Theme.remotePanel
        clip: true

        Loader {
            id: content

            objectName: "remoteScreen"
            anchors.fill: parent
            Component.onCompleted: content.setSource(root.screenSource, root.screenProperties)
        }

        // The outline keeps the panel apart from the page below whatever the screen draws.
        Rectangle {
            anchors.fill: parent
            radius: root.metrics.panelRadius
            color: "transparent"
            border.width: 1
            border.color: Theme.divider
        }

        // A screen that draws a close button of its own (the amplifier pages' popup frame)
        // says so with `closesItself`; the panel then adds none beside it.
        OrviaIconButton {
            objectName: "remoteClose"
            visible: !(content.item && content.item.closesItself === true)
            accessibleName: qsTrId("dovarude_vozezav_continue_dialog_close")
            anchors.top: parent.top
            anchors.topMargin: root.metrics.closeGap
            anchors.right: parent.right
            anchors.rightMargin: root.metrics.closeGap
            iconPath: "assets/images/png/icon_clo.png"
            iconSize: root.metrics.closeSize
            padding: 0
            onTap: root.router.rootNavigator.maybePop()
        }
    }
}
