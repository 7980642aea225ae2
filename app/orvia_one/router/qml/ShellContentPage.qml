pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Ui.Kit
import Orvia.App.Router

// The frame of the account pages ("/login", "/signup", "/find") and of the pages pushed with
// pushShellContentRoute: the shell's content area, right of the side navigation and above the
// mini player, which both stay painted beside it. On black, a back arrow that pops
// the page, and the screen under it.
Item {
    id: root

    required property QtObject router
    // The routed screen's name, its page file and what that page is created with.
    required property string screen
    required property url screenSource
    required property var screenProperties
    property int pageKey: 0

    focus: true
    StackView.onActivated: root.forceActiveFocus()

    Rectangle {
        id: frame

        objectName: "shellContentFrame"
        PcShellContentScope.flag: true
        x: Theme.shell.sideNavWidthFor(root.width)
        width: root.width - frame.x
        height: Math.max(0, root.height - Theme.shell.contentBottomGap)
        color: "black"
        clip: true

        // The page takes no click through to the shell under it.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }

        OrviaTapArea {
            id: back

            objectName: "shellContentBack"
            width: Theme.shell.contentBackSize
            height: Theme.shell.contentBackSize
            accessibleName: qsTrId("keyboard_back")
            onTap: root.router.rootNavigator.maybePop()

            AppImage {
                anchors.fill: parent
                path: "assets/images/png/arrow_ico1_pc.png"
                rotation: 180
            }
        }

        Loader {
            id: content

            objectName: "shellContentScreen"
            anchors.top: back.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            focus: true
            Component.onCompleted: content.setSource(root.screenSource, root.screenProperties)
        }
    }
}
