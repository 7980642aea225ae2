pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Home

// The classical-video service's banner heading the home feed: its picture fitted into a block
// as wide as the feed (the compact picture and proportion on a narrow screen), a tap anywhere
// opening the service, and a close button at its top right corner. Nothing while the banner is
// not shown. The rules are the controller's.
Item {
    id: root

    required property RerovovePremiumHomeBannerController banner
    readonly property bool compact: root.banner.compactFor(Window.width, Window.height)
    readonly property real blockWidth: Math.max(0, root.width - 2 * Theme.home.bannerSidePadding)

    objectName: "rerovoveHomeBanner"
    visible: root.banner.shown
    implicitHeight: root.banner.shown
        ? Theme.home.bannerTopPadding + block.height + Theme.home.bannerBottomPadding
        : 0

    OrviaGestureDetector {
        id: block

        objectName: "rerovoveBannerImage"
        x: Theme.home.bannerSidePadding
        y: Theme.home.bannerTopPadding
        width: root.blockWidth
        height: root.banner.heightFor(root.compact, root.blockWidth)
        behavior: OrviaGestureDetector.Opaque
        mouseCursor: Qt.PointingHandCursor
        onTap: root.banner.blocToTap()

        // Decoded near the width drawn (the wide picture is 2,618 pixels wide), in steps that a
        // resize crosses seldom. The decoding and scaling take several milliseconds: they run on
        // Qt's image reader thread, not in the frame that makes the home page, and only once the
        // block has its width (a picture asked for at width 0 would be decoded twice).
        Image {
            objectName: "rerovoveBannerPicture"
            anchors.fill: parent
            asynchronous: true
            source: block.width > 0 ? AppImages.assetUrl(root.banner.imageFor(root.compact)) : ""
            sourceSize.width: AppImages.stretchedDecodeWidth(block.width, Screen.devicePixelRatio * root.ContentScale.factor)
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
        }
    }

    OrviaGestureDetector {
        objectName: "rerovoveBannerClose"
        x: block.x + block.width + Theme.home.bannerCloseOverhang - width
        y: block.y - Theme.home.bannerCloseOverhang
        width: Theme.home.bannerCloseArea
        height: Theme.home.bannerCloseArea
        behavior: OrviaGestureDetector.Opaque
        mouseCursor: Qt.PointingHandCursor
        onTap: root.banner.blocToClose()

        AppImage {
            anchors.centerIn: parent
            width: Theme.home.bannerCloseIcon
            height: Theme.home.bannerCloseIcon
            path: "assets/images/png/delete_image.png"
        }
    }
}
