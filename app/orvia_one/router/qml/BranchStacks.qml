pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts

// The shell's content: one page stack per branch, the shown branch on top. A hidden branch
// keeps its pages.
StackLayout {
    id: root

    required property QtObject router
    required property url pageFolder
    property int pageKey: 0

    objectName: "branchStacks"
    currentIndex: root.router.currentBranch

    Repeater {
        model: root.router.branchNavigators

        PageStackView {
            required property int index

            router: root.router
            navigatorIndex: index
        }
    }
}
