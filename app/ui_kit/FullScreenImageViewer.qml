pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Ui.Kit

// The full-screen picture viewer over everything: a black page that pages through the
// pictures, each zoomable from 1× to 5× and pannable while zoomed, with a close button and
// page dots. openWith() keeps the texts that are not empty and shows nothing (answering
// false) when none is left.
Popup {
    id: root

    property list<string> urls
    property int index: 0

    function openWith(candidates, initialIndex) {
        const kept = CardRules.fullScreenImageUrls(candidates)
        if (kept.length === 0)
            return false
        root.urls = kept
        root.index = CardRules.clampIndex(initialIndex ?? 0, kept.length)
        pager.currentIndex = root.index
        root.open()
        return true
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

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 200 } }
    Overlay.modal: Rectangle { color: "black" }
    background: Rectangle { color: "black" }

    ListView {
        id: pager

        objectName: "imagePager"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        boundsBehavior: Flickable.StopAtBounds
        model: root.urls
        onCurrentIndexChanged: root.index = currentIndex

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
                    maximumScale: 5
                }
                WheelHandler {
                    target: picture
                    property: "scale"
                    targetScaleMultiplier: 1.1
                }
            }
        }
    }

    OrviaIconButton {
        objectName: "viewerClose"
        x: 4
        y: 4
        iconPath: "assets/images/png/icon_clo.png"
        iconSize: 28
        tint: "white"
        padding: 8
        onTap: root.close()
    }

    Row {
        objectName: "viewerDots"
        visible: root.urls.length > 1
        anchors.horizontalCenter: parent.horizontalCenter
        y: parent.height - 24 - height

        Repeater {
            model: root.urls.length > 1 ? root.urls.length : 0

            delegate: Item {
                id: dotSlot

                required property int index

                width: 12
                height: 6

                Rectangle {
                    anchors.centerIn: parent
                    width: 6
                    height: 6
                    radius: 3
                    color: "white"
                    opacity: dotSlot.index === root.index ? 1 : 0.38
                }
            }
        }
    }
}
