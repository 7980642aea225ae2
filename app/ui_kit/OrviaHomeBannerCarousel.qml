pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Ui.Kit

// The home feed's banners, one at a time: rotating every 5 s, page dots to jump, a tap reports
// the banner shown. The other banners stay loaded (invisible), so a switch shows them at once.
Item {
    id: root

    // The banners' picture URLs, in order.
    property list<string> imageUrls
    required property real bannerWidth
    required property real bannerHeight
    readonly property int current: controller.current
    readonly property real dotTopSpacing: Window.width > Window.height
        && Window.width >= Theme.carousel.wideMinimumWidth ? Theme.carousel.wideDotTop
                                                           : Theme.carousel.dotTop

    signal tapped(int index)

    implicitWidth: root.imageUrls.length > 0 ? root.bannerWidth : 0
    implicitHeight: root.imageUrls.length === 0 ? 0
        : root.bannerHeight
          + (root.imageUrls.length > 1 ? root.dotTopSpacing + Theme.carousel.dotSize : 0)

    HomeBannerCarouselController {
        id: controller

        imageUrls: root.imageUrls
    }

    OrviaGestureDetector {
        anchors.fill: parent
        visible: root.imageUrls.length > 0
        behavior: OrviaGestureDetector.Opaque
        onTap: root.tapped(controller.current)
    }

    RoundedClip {
        visible: root.imageUrls.length > 0
        width: root.bannerWidth
        height: root.bannerHeight
        radius: Theme.carousel.radius

        Repeater {
            model: root.imageUrls

            delegate: OrviaNetworkImage {
                required property string modelData
                required property int index

                objectName: "banner" + index
                width: root.bannerWidth
                height: root.bannerHeight
                url: modelData
                fit: Image.PreserveAspectFit
                placeholderColor: "black"
                decodeWidth: CardRules.bannerDecodeWidth(root.bannerWidth, Screen.devicePixelRatio * root.ContentScale.factor)
                opacity: index === controller.current ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 300 } }
            }
        }
    }

    Row {
        objectName: "bannerDots"
        visible: root.imageUrls.length > 1
        y: root.bannerHeight + root.dotTopSpacing
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.carousel.dotGap

        Repeater {
            model: root.imageUrls.length > 1 ? root.imageUrls.length : 0

            delegate: OrviaGestureDetector {
                id: dot

                required property int index

                width: index === controller.current ? Theme.carousel.currentDotWidth
                                                    : Theme.carousel.dotSize
                height: Theme.carousel.dotSize
                behavior: OrviaGestureDetector.Opaque
                onTap: controller.goTo(dot.index)
                Behavior on width { NumberAnimation { duration: 300 } }

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: dot.index === controller.current ? CardTheme.gold : CardTheme.dotIdle
                    Behavior on color { ColorAnimation { duration: 300 } }
                }
            }
        }
    }
}
