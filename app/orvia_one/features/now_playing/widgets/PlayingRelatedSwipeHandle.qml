pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying

// The strip between the main panel and the related page. Its arrow turns half a turn as the
// related page opens; a tap toggles the page, a vertical drag pulls it. While hidden it lets
// every touch through.
Item {
    id: root

    // How far the related page is open (0 … 1).
    property real progress: 0
    property real arrowOpacity: 1
    // False: the strip ignores pointer input.
    property bool responsive: true

    signal tapped()
    // Downwards positive, in pixels.
    signal dragged(real delta)
    // Downwards positive, in pixels per second.
    signal dragEnded(real velocity)

    objectName: "relatedSwipeHandle"
    implicitHeight: PlayingRelatedStyle.handleHeight
    enabled: root.responsive

    OrviaGestureDetector {
        objectName: "relatedSwipeTouch"
        anchors.centerIn: parent
        width: PlayingRelatedStyle.handleTouchWidth
        height: PlayingRelatedStyle.handleHeight
        behavior: OrviaGestureDetector.Opaque
        onTap: root.tapped()
        onVerticalDragUpdate: (position, delta) => root.dragged(delta)
        onVerticalDragEnd: velocity => root.dragEnded(velocity)

        AppImage {
            objectName: "relatedSwipeArrow"
            anchors.centerIn: parent
            width: PlayingRelatedStyle.handleArrowSize
            height: PlayingRelatedStyle.handleArrowSize
            path: "assets/images/png/arrow_ico3.png"
            tint: Theme.textPrimary
            opacity: root.arrowOpacity
            rotation: root.progress * 180
        }
    }
}
