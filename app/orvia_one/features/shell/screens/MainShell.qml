pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Shell
import Orvia.App.Router

// The desktop frame around the branches: the side navigation on the left, the header on top,
// the shown branch's pages in the content area, and the mini player's strip along the bottom.
Item {
    id: root

    required property QtObject router
    required property url pageFolder
    required property MainShellController shell
    property int pageKey: 0
    // What the strip along the bottom shows (the app's mini player, handed in by the
    // composition root); null (in rigs without a player) leaves the strip empty.
    property Component miniPlayerBar: null
    // The branches' pages reach down under the strip (the mini player says when).
    property bool contentUnderBar: false
    // The device health state holder, for the header's remote button.
    property QtObject deviceHealth: null
    // The app update's state for the side navigation's foot; null in rigs without one.
    property PcUpdateStatusController updateStatus: null
    // The signed-in member's row of the side navigation; null in rigs without one.
    property PcUserRowController userRow: null

    objectName: "mainShell"

    Binding {
        target: root.shell
        property: "shellWidth"
        value: root.width
    }

    PcSideNav {
        id: sideNav

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.bottomMargin: ShellStyle.miniPlayerHeight
        shell: root.shell
        updateStatus: root.updateStatus
        userRow: root.userRow
    }

    PcHeader {
        id: header

        anchors.left: sideNav.right
        anchors.right: parent.right
        anchors.top: parent.top
        controller: root.shell.header
        canGoBack: root.router.canGoBack
        compact: root.shell.compact
        deviceHealth: root.deviceHealth
        onBack: root.shell.back()
        onRemote: root.shell.openRemote()
    }

    BranchStacks {
        objectName: "shellContent"
        anchors.left: sideNav.right
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.leftMargin: root.shell.sideGap
        anchors.rightMargin: root.shell.sideGap
        anchors.bottomMargin: root.contentUnderBar ? 0 : ShellStyle.miniPlayerHeight
        clip: true
        router: root.router
        pageFolder: root.pageFolder
    }

    BoundLoader {
        objectName: "miniPlayerBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: ShellStyle.miniPlayerHeight
        sourceComponent: root.miniPlayerBar
    }
}
