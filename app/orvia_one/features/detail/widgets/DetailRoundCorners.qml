pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The corners of a square picture outside its inscribed circle, painted in the page's colour,
// so a round picture stays round where the renderer cannot mask it (the software renderer
// draws no shader masks) and is unchanged where it can.
Item {
    id: root

    anchors.fill: parent
    clip: true

    // A ring whose inner edge is the circle and whose outer edge lies past the square's
    // corners (1.5 × the side, beyond √2).
    Rectangle {
        anchors.centerIn: parent
        width: root.width * 1.5
        height: width
        radius: width / 2
        color: "transparent"
        border.color: Theme.background
        border.width: (width - root.width) / 2
    }
}
