pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The intro logo animation: 23 frames, 200 ms each, "assets/splash/intro/intro_<1..23>.png"
// (drawn at build time, twice the shown size). Frames load synchronously from the resources,
// so the old frame stays until the new one is ready.
Item {
    id: root

    readonly property int frameCount: 23
    readonly property int frameMs: 200
    property int frame: 0
    // Off: the first frame stands still (the launch splash, while the start-up holds the
    // event loop).
    property bool running: true

    // The launch splash draws it at the same size and place.
    implicitWidth: Theme.deviceSearch.splashLogoSize
    implicitHeight: width
    height: implicitHeight

    Timer {
        interval: root.frameMs
        repeat: true
        running: root.visible && root.running
        onTriggered: root.frame = (root.frame + 1) % root.frameCount
    }

    Image {
        objectName: "logoFrame"
        anchors.fill: parent
        source: AppImages.assetUrl("assets/splash/intro/intro_" + (root.frame + 1) + ".png")
        asynchronous: false
        // Each frame shows for 200 ms a few times per start: kept out of the image cache,
        // which would otherwise hold the decoded frames (230 KB each) after the splash.
        cache: false
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
}
