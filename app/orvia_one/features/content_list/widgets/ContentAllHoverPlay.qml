pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The layer over a card's cover while the pointer is over it: dimmed, with a play button in
// its middle. The content actions' own overlay (the favourite heart and the more button beside
// the play button) takes its place once it is built.
Rectangle {
    id: root

    signal play()

    color: CardTheme.hoverVeil

    OrviaGestureDetector {
        id: button

        objectName: "contentAllHoverPlay"
        anchors.centerIn: parent
        width: Theme.contentList.hoverPlaySize
        height: Theme.contentList.hoverPlaySize
        behavior: OrviaGestureDetector.Opaque
        onTap: root.play()

        AppImage {
            anchors.fill: parent
            path: button.hovered ? "assets/images/png/play_btn3.png" : "assets/images/png/play_btn1.png"
        }
    }
}
