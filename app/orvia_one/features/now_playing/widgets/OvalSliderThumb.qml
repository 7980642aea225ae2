pragma ComponentBehavior: Bound

import QtQuick

// The pill-shaped thumb of the player's sliders: 25 × 15 in the mini player, 30 × 20 in the
// player's seek bar. Placed by the slider that uses it.
Rectangle {
    id: root

    property real thumbWidth: 30
    property real thumbHeight: 20

    width: root.thumbWidth
    height: root.thumbHeight
    radius: root.thumbHeight / 2
    color: "white"
}
