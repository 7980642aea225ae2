pragma ComponentBehavior: Bound

import QtQuick

Rectangle {
    id: root

    readonly property color backgroundColor: "#121214"

    anchors.fill: parent
    color: root.backgroundColor
}
