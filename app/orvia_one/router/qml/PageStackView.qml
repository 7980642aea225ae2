pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls

// A StackView that follows one of the router's page stacks (-1: the root stack). The router
// pushes and pops its pages and sets the durations before each operation.
StackView {
    id: root

    required property QtObject router
    required property int navigatorIndex
    property int enterMs: 0
    property int exitMs: 0
    // The page's fade eases (out on the way in, in on the way out) instead of running evenly.
    property bool eased: false

    objectName: "pageStack" + root.navigatorIndex

    pushEnter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: root.enterMs
            easing.type: root.eased ? Easing.OutCubic : Easing.Linear
        }
    }
    pushExit: Transition {
        PauseAnimation {
            duration: root.enterMs
        }
    }
    popEnter: Transition {
    }
    popExit: Transition {
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
            duration: root.exitMs
            easing.type: root.eased ? Easing.InCubic : Easing.Linear
        }
    }
    replaceEnter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: root.enterMs
        }
    }
    replaceExit: Transition {
        PauseAnimation {
            duration: root.enterMs
        }
    }

    Component.onCompleted: root.router.followNavigator(root, root.navigatorIndex, Qt.resolvedUrl("."))
}
