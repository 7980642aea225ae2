pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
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

    // The panel's place and size in the window.
    readonly property int panelTop: 50
    readonly property int panelRight: 10
    readonly property int panelMaxWidth: 950
    readonly property int panelMinSize: 320
    readonly property int panelBottomGap: 161
    readonly property int panelRadius: 10
    readonly property int closeSize: 35
    readonly property int closeGap: 10

    focus: true
    // The keys reach the page on top, whatever had the focus when it opened.
    StackView.onActivated: root.forceActiveFocus()
    Keys.onEscapePressed: root.router.rootNavigator.maybePop()
    Keys.onBackPressed: root.router.rootNavigator.maybePop()

    MouseArea {
        objectName: "remoteBarrier"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton | Qt.MiddleButton
        Accessible.name: "remote control"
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
        anchors.topMargin: root.panelTop
        anchors.right: parent.right
        anchors.rightMargin: root.panelRight
        width: Math.min(root.panelMaxWidth, Math.max(root.panelMinSize, root.width - 2 * root.panelRight))
        height: root.height < root.panelMinSize
            ? root.height
            : Math.min(root.height, Math.max(root.panelMinSize, root.height - root.panelBottomGap))
        radius: root.panelRadius
        color: Theme.dialogSurface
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
            radius: root.panelRadius
            color: "transparent"
            border.width: 1
            border.color: Theme.divider
        }

        OrviaIconButton {
            objectName: "remoteClose"
            anchors.top: parent.top
            anchors.topMargin: root.closeGap
            anchors.right: parent.right
            anchors.rightMargin: root.closeGap
            iconPath: "assets/images/png/icon_clo.png"
            iconSize: root.closeSize
            padding: 0
            onTap: root.router.rootNavigator.maybePop()
        }
    }
}
