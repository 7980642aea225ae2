pragma ComponentBehavior: Bound

import QtQuick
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

    // The tint's effect, made only for a tinted image: the many untinted ones (marks, badges
    // and icons in every list row) carry none. (A repeater, for the reason given below.)
    Repeater {
        model: root.tint.a > 0 && GraphicsInfo.api !== GraphicsInfo.Software
               && GraphicsInfo.api !== GraphicsInfo.Unknown ? 1 : 0

        DeferredEffect {
            anchors.fill: image
            source: image
            effect: "ColorOverlay"
            settings: ({ color: root.tint })
        }
    }

    // The overlay is a shader effect, which the software renderer draws nothing for: there the
    // tint is painted into a canvas instead, the tint's colour where the picture is.
    // (A repeater: a loader here refuses to make the bound component "outside its creation
    // context".)
    Repeater {
        model: root.tint.a > 0 && GraphicsInfo.api === GraphicsInfo.Software ? 1 : 0

        Canvas {
            readonly property color tint: root.tint
            readonly property url picture: image.source
            readonly property real pictureWidth: image.paintedWidth
            readonly property real pictureHeight: image.paintedHeight

            anchors.fill: image

            // The canvas draws a picture from its own cache, which loads it apart from the
            // image's: painted once the picture is there. A picture the cache holds already
            // announces no load, so each request is painted at once too.
            onPictureChanged: { loadImage(picture); requestPaint() }
            onImageLoaded: requestPaint()
            onTintChanged: requestPaint()
            onPictureWidthChanged: requestPaint()
            onPictureHeightChanged: requestPaint()
            onAvailableChanged: requestPaint()
            Component.onCompleted: { loadImage(picture); requestPaint() }
            onPaint: {
                const context = getContext("2d")
                context.globalCompositeOperation = "source-over"
                context.clearRect(0, 0, width, height)
                if (!isImageLoaded(picture))
                    return
                context.drawImage(picture, (width - pictureWidth) / 2, (height - pictureHeight) / 2,
                                  pictureWidth, pictureHeight)
                context.globalCompositeOperation = "source-in"
                // The canvas takes a colour as text ("#aarrggbb" keeps the alpha).
                context.fillStyle = tint.toString()
                context.fillRect(0, 0, width, height)
            }
        }
    }
}
