pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Ui.Kit
import Orvia.Features.Home

// One picture of the post being composed: a web picture through the app's image cache, a
// gallery file from its bytes; the delete button overlaps its top-right corner.
Item {
    id: root

    required property int index
    required property string source
    required property bool isGallery

    signal removeWanted(int index)

    objectName: "feedComposeThumb"
    width: FeedComposeStyle.tileSize + FeedComposeStyle.deleteOverlap
    height: FeedComposeStyle.tileSize + FeedComposeStyle.deleteOverlap

    OrviaNetworkImage {
        y: FeedComposeStyle.deleteOverlap
        width: FeedComposeStyle.tileSize
        height: FeedComposeStyle.tileSize
        radius: FeedComposeStyle.thumbRadius
        visible: !root.isGallery
        url: root.isGallery ? "" : root.source
        decodeWidth: FeedComposeStyle.tileSize * Screen.devicePixelRatio
    }

    Image {
        y: FeedComposeStyle.deleteOverlap
        width: FeedComposeStyle.tileSize
        height: FeedComposeStyle.tileSize
        visible: root.isGallery
        source: root.isGallery ? root.source : ""
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: FeedComposeStyle.tileSize * Screen.devicePixelRatio
        asynchronous: true
    }

    OrviaGestureDetector {
        objectName: "feedComposeRemoveImage"
        x: FeedComposeStyle.tileSize + FeedComposeStyle.deleteOverlap - FeedComposeStyle.deleteSize
        width: FeedComposeStyle.deleteSize
        height: FeedComposeStyle.deleteSize
        behavior: OrviaGestureDetector.Opaque
        mouseCursor: Theme.buttonCursor
        onTap: root.removeWanted(root.index)

        AppImage {
            anchors.fill: parent
            path: "assets/images/png/delete_image.png"
        }
    }
}
