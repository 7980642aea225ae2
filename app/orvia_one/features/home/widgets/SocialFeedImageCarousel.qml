pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Orvia.Features.Home
import Ui.Kit

// A post's pictures, one at a time, paged sideways: the source badge of the post's media type
// at the top left and, with more than one picture, the page counter at the top right and the
// arrows reaching out of the sides. Given a `size` it is that square; without one its width
// follows the screen and its height the shown picture's shape. A picture that cannot load
// shows DesktopImagePlaceholder.
Item {
    id: root

    required property list<string> imageUrls
    required property string mediaType
    // 0: no fixed size.
    property real size: 0

    signal imageTapped(int index)

    objectName: "socialFeedCarousel"
    implicitWidth: pager.box.width
    implicitHeight: pager.box.height

    SocialFeedCarouselController {
        id: pager

        urls: root.imageUrls
        size: root.size
        screenWidth: root.Window.width
        onUrlsChanged: pages.positionViewAtBeginning()
    }

    // The arrows' move over 280 ms; the counter and arrows follow at once.
    NumberAnimation {
        id: slide

        property int toPage: -1

        function toIndex(index) {
            if (index < 0)
                return
            slide.toPage = index
            pager.pageTo(index)
            slide.stop()
            slide.from = pages.contentX
            slide.to = pages.originX + index * pages.width
            slide.start()
        }

        target: pages
        property: "contentX"
        duration: Theme.socialFeed.slideMs
        easing.type: Easing.OutCubic
        onFinished: pages.currentIndex = slide.toPage
    }

    ListView {
        id: pages

        objectName: "carouselPages"
        anchors.fill: parent
        clip: true
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        // The arrows glide by their own move; an index set from outside shows at once.
        highlightMoveDuration: 0
        boundsBehavior: Flickable.StopAtBounds
        model: pager.urls
        onCurrentIndexChanged: pager.pageTo(currentIndex)

        delegate: OrviaGestureDetector {
            id: page

            required property string modelData
            required property int index

            behavior: OrviaGestureDetector.Opaque
            width: pages.width
            height: pages.height
            onTap: root.imageTapped(page.index)
            Accessible.role: Accessible.Button
            Accessible.ignored: !visible
            Accessible.name: qsTrId("feed_picture") + " " + (page.index + 1)
            Accessible.onPressAction: root.imageTapped(page.index)

            OrviaNetworkImage {
                id: picture

                objectName: "carouselPicture"
                anchors.fill: parent
                url: page.modelData
                fit: Image.PreserveAspectFit
                // Decoded at the size it is drawn: within the page, at the window's pixel ratio.
                // A square of a fixed size bounds both sides, so a tall picture is decoded no
                // taller than the square; the height of a page without one follows the picture.
                decodeWidth: Math.ceil(pages.width * picture.pixelRatio)
                decodeHeight: root.size > 0 ? Math.ceil(pages.height * picture.pixelRatio) : 0
                placeholderColor: Theme.socialFeed.imageBlack
                onPictureSizeChanged: pager.reportShape(page.index, picture.pictureSize.width,
                                                        picture.pictureSize.height)
            }

            // A picture that cannot be loaded shows the black square with the source badge.
            DesktopImagePlaceholder {
                anchors.fill: parent
                visible: picture.look === OrviaNetworkImageController.Placeholder
                mediaType: root.mediaType
                onTapped: root.imageTapped(page.index)
            }
        }
    }

    AppImage {
        objectName: "carouselBadge"
        x: Theme.socialFeed.carouselInset
        y: Theme.socialFeed.carouselInset
        width: Theme.socialFeed.carouselBadge
        height: Theme.socialFeed.carouselBadge
        visible: path !== ""
        path: AppImages.sourceBadge(root.mediaType)
    }

    Rectangle {
        objectName: "carouselCounter"
        visible: pager.paged
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: Theme.socialFeed.carouselInset
        width: counter.implicitWidth + 2 * Theme.socialFeed.counterPaddingH
        height: counter.implicitHeight + 2 * Theme.socialFeed.counterPaddingV
        radius: Theme.socialFeed.counterRadius
        color: Qt.rgba(0, 0, 0, Theme.socialFeed.counterOpacity)

        KitText {
            id: counter

            anchors.centerIn: parent
            text: pager.counterText
            font: TextStyles.regular(Theme.socialFeed.counterSize)
        }
    }

    SlideArrow {
        x: -Theme.socialFeed.arrowOverhang
        anchors.verticalCenter: parent.verticalCenter
        visible: pager.showBack
        forward: false
        onTap: slide.toIndex(pager.arrowTarget(false))
    }

    SlideArrow {
        x: parent.width + Theme.socialFeed.arrowOverhang - width
        anchors.verticalCenter: parent.verticalCenter
        visible: pager.showForward
        forward: true
        onTap: slide.toIndex(pager.arrowTarget(true))
    }
}
