pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One of the 20 folder pictures to choose from: the picture with rounded corners, framed by
// `borderWidth` of `borderColor` while it is the chosen one.
OrviaGestureDetector {
    id: root

    required property string path
    required property bool chosen
    required property real size
    required property real borderWidth
    required property color borderColor
    property real imageRadius: Theme.library.pickerImageRadius
    property real frameRadius: Theme.library.pickerFrameRadius

    signal chose()

    width: root.size
    height: root.size
    behavior: OrviaGestureDetector.Opaque
    onTap: root.chose()

    RoundedClip {
        anchors.fill: parent
        radius: root.imageRadius

        AppImage {
            anchors.fill: parent
            path: root.path
            fit: Image.PreserveAspectCrop
        }
    }

    Rectangle {
        objectName: "libraryThumbnailFrame"
        anchors.fill: parent
        radius: root.frameRadius
        color: "transparent"
        border.width: root.chosen ? root.borderWidth : 0
        border.color: root.borderColor
    }
}
