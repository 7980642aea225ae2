pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Ui.Kit

// The intro logo animation: 23 frames, 200 ms each, "assets/splash/intro/intro_<1..23>.png".
// Frames load synchronously from the resources, so the old frame stays until the new one is
// ready. Where the frames are not in the resources, a drawn ring of the same rhythm stands in.
Item {
    id: root

    readonly property int frameCount: 23
    readonly property int frameMs: 200
    property int frame: 0
    // Set once a frame could not be loaded: the drawn ring stands in from then on, without
    // asking for a missing file every 200 ms.
    property bool framesMissing: false

    implicitHeight: width
    height: implicitHeight

    Timer {
        interval: root.frameMs
        repeat: true
        running: root.visible
        onTriggered: root.frame = (root.frame + 1) % root.frameCount
    }

    Image {
        id: picture

        objectName: "logoFrame"
        anchors.fill: parent
        source: root.framesMissing ? ""
            : AppImages.assetUrl("assets/splash/intro/intro_" + (root.frame + 1) + ".png")
        asynchronous: false
        onStatusChanged: {
            if (status === Image.Error)
                root.framesMissing = true;
        }
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }

    Shape {
        id: drawn

        readonly property real stroke: root.width / 20
        readonly property real radius: (root.width - stroke) / 2

        objectName: "drawnLogoFrame"
        anchors.fill: parent
        visible: root.framesMissing

        ShapePath {
            strokeColor: Theme.divider
            strokeWidth: drawn.stroke
            fillColor: "transparent"

            PathAngleArc {
                centerX: root.width / 2
                centerY: root.width / 2
                radiusX: drawn.radius
                radiusY: drawn.radius
                startAngle: 0
                sweepAngle: 360
            }
        }

        ShapePath {
            strokeColor: Theme.brand
            strokeWidth: drawn.stroke
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap

            PathAngleArc {
                centerX: root.width / 2
                centerY: root.width / 2
                radiusX: drawn.radius
                radiusY: drawn.radius
                startAngle: -90
                sweepAngle: 360 * (root.frame + 1) / root.frameCount
            }
        }
    }

    Text {
        anchors.centerIn: parent
        visible: drawn.visible
        text: "O"
        color: Theme.brand
        font: TextStyles.medium(root.width * 0.4)
    }
}
