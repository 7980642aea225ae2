pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Ui.Kit

// The full-screen picture viewer over everything: a black page that pages through the
// pictures, each zoomable from 1× to 5× and pannable while zoomed, with a close button and
// page dots. openWith() keeps the texts that are not empty and shows nothing (answering
// false) when none is left; FullScreenImageViewerController decides.
Popup {
    id: root

    readonly property list<string> urls: viewer.urls
    readonly property int index: viewer.index

    function openWith(candidates, initialIndex) {
        return viewer.open(candidates, initialIndex)
    }

    // Over the zoomed content, at its scale, so it covers the window under any zoom.
    parent: ContentScale.layer
    scale: ContentScale.factor
    transformOrigin: Popup.TopLeft
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.viewerFadeMs }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: Theme.viewerFadeMs }
    }
    Overlay.modal: Rectangle { color: Theme.background }
    background: Rectangle { color: Theme.background }

    FullScreenImageViewerController {
        id: viewer

        onOpened: {
            pager.currentIndex = viewer.index
            root.open()
        }
    }

    ListView {
        id: pager

        objectName: "imagePager"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        boundsBehavior: Flickable.StopAtBounds
        model: root.urls
        onCurrentIndexChanged: viewer.pageTo(currentIndex)

        delegate: Flickable {
            id: page

            required property string modelData

            width: pager.width
            height: pager.height
            contentWidth: Math.max(width, picture.width * picture.scale)
            contentHeight: Math.max(height, picture.height * picture.scale)
            interactive: picture.scale > 1
            clip: true

            Image {
                id: picture

                anchors.centerIn: parent
                width: page.width
                height: page.height
                source: OrviaNetworkImages.provider(page.modelData,
                    CardRules.fullDecodeWidth(Screen.width, Screen.devicePixelRatio))
                fillMode: Image.PreserveAspectFit
                asynchronous: true

                PinchHandler {
                    target: picture
                    minimumScale: 1
                    maximumScale: Theme.viewerMaximumScale
                }
                WheelHandler {
                    target: picture
                    property: "scale"
                    targetScaleMultiplier: Theme.viewerWheelScaleStep
                }
            }
        }
    }

    OrviaIconButton {
        objectName: "viewerClose"
        x: Theme.viewerCloseInset
        y: Theme.viewerCloseInset
        iconPath: "assets/images/png/icon_clo.png"
        iconSize: Theme.viewerCloseIconSize
        tint: Theme.textPrimary
        padding: Theme.viewerClosePadding
        onTap: root.close()
    }

    Row {
        objectName: "viewerDots"
        visible: root.urls.length > 1
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height - Theme.viewerDotsBottom - height

        Repeater {
            model: root.urls.length > 1 ? root.urls.length : 0

            delegate: Item {
                id: dotSlot

                required property int index

                width: Theme.viewerDotSlotWidth
                height: Theme.viewerDotSize

                Rectangle {
                    anchors.centerIn: parent
                    width: Theme.viewerDotSize
                    height: Theme.viewerDotSize
                    radius: Theme.viewerDotSize / 2
                    color: Theme.textPrimary
                    opacity: dotSlot.index === root.index ? 1 : Theme.viewerDotIdleOpacity
                }
            }
        }
    }
}
