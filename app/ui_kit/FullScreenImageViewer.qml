pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Ui.Kit

// The full-screen picture viewer over everything: a black page that pages through the
// pictures (swiped, by the arrows at the sides or by the Left and Right keys, which repeat
// while held), each zoomable from 1× to 5× and pannable while zoomed, with a close button
// (and Escape) and page dots, the shown picture's wide and in the accent. openWith() keeps the
// texts that are not empty and shows nothing (answering false) when none is left;
// FullScreenImageViewerController decides.
Popup {
    id: root

    readonly property list<string> urls: viewer.urls
    readonly property int index: viewer.index

    function openWith(candidates, initialIndex) {
        return viewer.open(candidates, initialIndex)
    }
    // Forwards an arrow or its key to the pager's move.
    function go(step) {
        slide.toIndex(viewer.stepTarget(step))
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
            keys.forceActiveFocus()
        }
    }

    // The arrows' move: the dots and arrows follow at once, the pages glide over.
    NumberAnimation {
        id: slide

        property int toPage: -1

        function toIndex(index) {
            if (index < 0)
                return
            slide.toPage = index
            viewer.pageTo(index)
            slide.stop()
            slide.from = pager.contentX
            slide.to = pager.originX + index * pager.width
            slide.start()
        }

        target: pager
        property: "contentX"
        duration: Theme.viewerSlideMs
        easing.type: Easing.OutCubic
        onFinished: pager.currentIndex = slide.toPage
    }

    Item {
        id: keys

        objectName: "viewerKeys"
        focus: true
        Keys.onLeftPressed: root.go(-1)
        Keys.onRightPressed: root.go(1)
    }

    ListView {
        id: pager

        objectName: "imagePager"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        // An index set from outside shows at once; the arrows and keys glide by their own move.
        highlightMoveDuration: 0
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
                height: page.height - 2 * Theme.viewerPageMargin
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
        spacing: 2 * Theme.viewerDotGap

        Repeater {
            model: root.urls.length > 1 ? root.urls.length : 0

            delegate: Rectangle {
                id: dot

                required property int index

                objectName: "viewerDot"
                width: dot.index === root.index ? Theme.viewerDotWideWidth : Theme.viewerDotWidth
                height: Theme.viewerDotWidth
                radius: height / 2
                color: dot.index === root.index ? Theme.brand : Theme.viewerDotIdle

                Behavior on width { NumberAnimation { duration: Theme.viewerDotMs } }
                Behavior on color { ColorAnimation { duration: Theme.viewerDotMs } }
            }
        }
    }

    ViewerSlideArrow {
        objectName: "viewerBack"
        x: Theme.viewerArrowInset
        anchors.verticalCenter: parent.verticalCenter
        visible: viewer.canGoBack
        forward: false
        onTap: root.go(-1)
    }

    ViewerSlideArrow {
        objectName: "viewerForward"
        x: parent.width - Theme.viewerArrowInset - width
        anchors.verticalCenter: parent.verticalCenter
        visible: viewer.canGoForward
        forward: true
        onTap: root.go(1)
    }
}
