pragma ComponentBehavior: Bound

import QtQuick
import Qt5Compat.GraphicalEffects
import Ui.Kit

// An image asset of the resources ("assets/images/png/…") at a size, fit and optional tint.
// It has no fallback of its own: a missing asset draws nothing.
Item {
    id: root

    required property string path
    property color tint: "transparent"
    property int fit: Image.PreserveAspectFit

    implicitWidth: image.implicitWidth
    implicitHeight: image.implicitHeight

    Image {
        id: image

        anchors.fill: parent
        source: AppImages.assetUrl(root.path)
        fillMode: root.fit
        smooth: true
        mipmap: true
        visible: root.tint.a === 0
    }

    ColorOverlay {
        anchors.fill: image
        source: image
        color: root.tint
        visible: root.tint.a > 0 && GraphicsInfo.api !== GraphicsInfo.Software
    }

    // The overlay is a shader effect, which the software renderer draws nothing for: there the
    // tint is painted into a canvas instead, the tint's colour where the picture is.
    Loader {
        anchors.fill: image
        active: root.tint.a > 0 && GraphicsInfo.api === GraphicsInfo.Software
        sourceComponent: Canvas {
            readonly property color tint: root.tint
            readonly property real pictureWidth: image.paintedWidth
            readonly property real pictureHeight: image.paintedHeight
            readonly property bool ready: image.status === Image.Ready

            onTintChanged: requestPaint()
            onPictureWidthChanged: requestPaint()
            onPictureHeightChanged: requestPaint()
            onReadyChanged: requestPaint()
            onPaint: {
                const context = getContext("2d")
                context.reset()
                context.drawImage(image, (width - pictureWidth) / 2, (height - pictureHeight) / 2,
                                  pictureWidth, pictureHeight)
                context.globalCompositeOperation = "source-in"
                context.fillStyle = tint
                context.fillRect(0, 0, width, height)
            }
        }
    }
}
