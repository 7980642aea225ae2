pragma ComponentBehavior: Bound

import QtQuick

// The router's pages: the root page stack (the shell, and the pages outside the shell above
// it) follows the router; the shell page holds one stack per branch (BranchStacks.qml).
Item {
    id: root

    required property QtObject router

    PageStackView {
        anchors.fill: parent
        router: root.router
        navigatorIndex: -1
    }
}
