pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Ui.Kit

// A picture given by URL in a box of its size: a dark skeleton while it loads, the picture
// fading in when it arrives, and the placeholder (an asset, or a plain colour) when there is
// no usable URL or the picture cannot be loaded. Clipped to `radius`, or to a circle.
Item {
    id: root

    property string url
    // Width and height when those are not set.
    property real size: 0
    property real radius: 0
    property bool circle: false
    property string placeholderAsset: "assets/images/png/defaltThumnail.png"
    // A plain box of this colour instead of the placeholder asset when it is not transparent.
    property color placeholderColor: "transparent"
    property int fit: Image.PreserveAspectCrop
    // Pixels; 0: from the box size.
    property int decodeWidth: 0
    // The most pixels high it is decoded (a picture fitted into its box); 0: no bound.
    property int decodeHeight: 0
    property bool loadingSkeleton: true
    property int diskCacheMaxWidth: 0
    property int diskCacheMaxHeight: 0
    property bool stable: false
    property bool fresh: false
    readonly property int look: controller.look
    // The picture's own size once it shows (0 × 0 before): its shape, for a box that follows it.
    readonly property size pictureSize: picture.status === Image.Ready
                                        ? Qt.size(picture.implicitWidth, picture.implicitHeight)
                                        : Qt.size(0, 0)
    // Under the window's content zoom a picture shows larger than its box, so it is decoded
    // for the size it shows at.
    readonly property real pixelRatio: Screen.devicePixelRatio * ContentScale.factor

    // The skeleton's colour, the pipeline's own.
    readonly property color skeletonColor: Theme.imageSkeleton

    implicitWidth: size
    implicitHeight: size

    OrviaNetworkImageController {
        id: controller

        url: root.url
        boxWidth: root.width
        boxHeight: root.height
        devicePixelRatio: root.pixelRatio
        decodeWidth: root.decodeWidth
        decodeHeight: root.decodeHeight
        loadingSkeleton: root.loadingSkeleton
        stable: root.stable
        fresh: root.fresh
        diskCacheMaxWidth: root.diskCacheMaxWidth
        diskCacheMaxHeight: root.diskCacheMaxHeight
        item: root
    }

    // The clip of the corners: drawn only into the mask of the content's layer.
    Rectangle {
        id: cornerMask

        anchors.fill: parent
        radius: root.circle ? width / 2 : root.radius
        visible: false
        layer.enabled: content.layer.enabled
    }

    Item {
        id: content

        anchors.fill: parent
        // The mask is a shader effect: the software renderer would draw nothing at all in
        // its place, so there the corners stay square. Only a shown picture is masked: a
        // hidden one (a list row showing its number instead) holds no layer.
        layer.enabled: root.visible && (root.circle || root.radius > 0)
                       && GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: DeferredEffect {
            effect: "OpacityMask"
            settings: ({ maskSource: cornerMask })
        }

        Rectangle {
            objectName: "placeholderBox"
            anchors.fill: parent
            visible: controller.look === OrviaNetworkImageController.Placeholder
                     && root.placeholderColor.a > 0
            color: root.placeholderColor
        }

        Image {
            id: placeholderImage

            objectName: "placeholderImage"
            anchors.fill: parent
            visible: status !== Image.Error
            // Loaded only while it shows, so a control with its picture holds no second one.
            source: controller.look === OrviaNetworkImageController.Placeholder
                    && root.placeholderColor.a === 0 ? AppImages.assetUrl(root.placeholderAsset) : ""
            mipmap: true
            fillMode: root.fit
            smooth: true
        }

        // Made only when it shows: a grid of pictures carries no tint effects it never draws.
        Loader {
            objectName: "placeholderFallback"
            anchors.fill: parent
            active: controller.look === OrviaNetworkImageController.Placeholder
                    && root.placeholderColor.a === 0 && placeholderImage.status === Image.Error
            source: "OrviaImageFallback.qml"
        }

        Rectangle {
            objectName: "skeleton"
            anchors.fill: parent
            visible: controller.look === OrviaNetworkImageController.Skeleton
            color: root.skeletonColor
        }

        Image {
            id: picture

            objectName: "picture"
            anchors.fill: parent
            visible: controller.look === OrviaNetworkImageController.Ready
            opacity: visible && status === Image.Ready ? 1 : 0
            source: controller.look === OrviaNetworkImageController.Ready ? controller.source : ""
            fillMode: root.fit
            // The picture was decoded on a worker already: the provider only hands it over.
            asynchronous: false
            // The pipeline's memory cache holds the decoded pictures; a second copy in Qt's
            // cache would only double what the limits allow.
            cache: false
            smooth: true

            Behavior on opacity {
                NumberAnimation {
                    duration: Theme.imageFadeInMs
                }
            }
        }
    }
}
