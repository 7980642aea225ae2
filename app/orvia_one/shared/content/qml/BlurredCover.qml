pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A playlist cover of the video services and Qobuz: the picture, blurred and veiled, filling the
// area behind the picture itself fitted inside an inset. Without a usable picture, the default
// thumbnail alone. The blurred copy is decoded 64 pixels wide and the sharp one at the size it
// shows at: a card never loads a picture at full size.
Item {
    id: root

    property string imageUrl: ""
    // The URL names a picture the app would fetch (ContentItemFace.hasUsableImage).
    property bool usable: true
    property real outerRadius: Theme.card.coverRadius
    property real innerInsetHorizontal: 0
    property real innerInsetVertical: 0
    property real innerRadius: 0
    property real veilOpacity: Theme.contentCard.veilOpacity
    property real blurSigma: Theme.contentCard.blurSigma

    RoundedClip {
        objectName: "blurredCoverPlain"
        anchors.fill: parent
        visible: !root.usable
        radius: root.outerRadius

        // Where even the default thumbnail is missing.
        Rectangle {
            anchors.fill: parent
            color: CardTheme.coverFill
        }
        AppImage {
            anchors.fill: parent
            path: "assets/images/png/defaltThumnail.png"
            fit: Image.PreserveAspectCrop
        }
    }

    RoundedClip {
        objectName: "blurredCoverLayers"
        anchors.fill: parent
        visible: root.usable
        radius: root.outerRadius

        OrviaNetworkImage {
            objectName: "blurredCoverBackdrop"
            anchors.fill: parent
            url: root.usable ? root.imageUrl : ""
            decodeWidth: Theme.contentCard.blurDecodeWidth
            placeholderColor: CardTheme.coverFill
            loadingSkeleton: false
            // A shader effect: the software renderer shows the picture unblurred under its veil.
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            layer.effect: DeferredEffect {
                effect: "GaussianBlur"
                settings: ({
                    deviation: root.blurSigma,
                    radius: Theme.contentCard.blurRadius,
                    samples: Theme.contentCard.blurSamples
                })
            }
        }
        Rectangle {
            anchors.fill: parent
            color: "black"
            opacity: root.veilOpacity
        }
        OrviaNetworkImage {
            objectName: "blurredCoverPicture"
            x: root.innerInsetHorizontal
            y: root.innerInsetVertical
            width: Math.max(0, root.width - 2 * root.innerInsetHorizontal)
            height: Math.max(0, root.height - 2 * root.innerInsetVertical)
            url: root.usable ? root.imageUrl : ""
            fit: Image.PreserveAspectFit
            radius: root.innerRadius
        }
    }
}
