pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The draggable thumb at the right edge of a list (see FastScrollThumbController). It sits in
// an item that covers the list; it shows nothing while the list cannot scroll, and ignores
// the pointer while hidden.
Item {
    id: root

    required property Flickable flickable
    property bool autoHide: true
    property real thumbWidth: ControlTheme.thumbWidth
    property real topInset: 0
    property real rightInset: 0
    readonly property alias controller: controller

    anchors.fill: parent

    FastScrollThumbController {
        id: controller

        autoHide: root.autoHide
        listPresent: root.flickable !== null && root.flickable.height > 0
        offset: root.flickable ? root.flickable.contentY - root.flickable.originY : 0
        maxExtent: root.flickable ? Math.max(0, root.flickable.contentHeight
                                                - root.flickable.height) : 0
        trackLength: column.height - ControlTheme.thumbHeight
        onJumpRequested: offset => root.flickable.contentY = root.flickable.originY + offset
    }

    Item {
        id: column

        objectName: "thumbColumn"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.topMargin: root.topInset + ControlTheme.thumbColumnInset
        anchors.bottomMargin: ControlTheme.thumbColumnInset
        anchors.rightMargin: root.rightInset + ControlTheme.thumbRightInset
        width: root.thumbWidth
        visible: controller.trackActive && column.height >= ControlTheme.thumbHeight
        enabled: controller.shown
        opacity: controller.shown ? 1 : 0

        Behavior on opacity {
            NumberAnimation {
                duration: ControlTheme.thumbFadeMs
            }
        }

        OrviaGestureDetector {
            id: thumb

            objectName: "thumb"
            y: controller.thumbY
            width: root.thumbWidth
            height: ControlTheme.thumbHeight
            behavior: OrviaGestureDetector.Opaque
            onVerticalDragStart: position => controller.dragStarted(thumb.mapToItem(column, position).y)
            onVerticalDragUpdate: position => controller.dragMovedTo(thumb.mapToItem(column, position).y)
            onVerticalDragEnd: controller.dragEnded()
            onVerticalDragCancel: controller.dragEnded()

            AppImage {
                anchors.fill: parent
                path: "assets/images/png/scroll_icon.png"
                fit: Image.Stretch
            }
        }
    }
}
