pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A channel's artwork: its picture, or the default picture of its position, clipped to
// `cornerRadius` on every corner or on the left ones only; the title written over it when
// `showTitle`, and the on-air mark at its bottom left when `onAirIcon` is given.
Item {
    id: root

    required property real size
    required property string imageUrl
    required property string defaultArtwork
    property real cornerRadius: 0
    property bool leftCornersOnly: false
    property bool showTitle: false
    property string title: ""
    property string onAirIcon: ""

    objectName: "vuruzIridoThumb"
    width: root.size
    height: root.size
    clip: root.leftCornersOnly

    RoundedClip {
        // With the left corners only, the right ones fall outside the clip.
        width: root.leftCornersOnly ? root.size + root.cornerRadius : root.size
        height: root.size
        radius: root.cornerRadius

        OrviaNetworkImage {
            width: root.size
            height: root.size
            url: root.imageUrl
            placeholderAsset: root.defaultArtwork
        }
    }

    // The default picture stays readable under the title written over it.
    Rectangle {
        anchors.fill: parent
        visible: root.showTitle
        radius: root.leftCornersOnly ? 0 : root.cornerRadius
        color: Qt.rgba(0, 0, 0, 0.55)
    }

    KitText {
        objectName: "vuruzIridoThumbTitle"
        anchors.centerIn: parent
        width: root.size - Theme.vuruzIrido.thumbTitleInset
        visible: root.showTitle
        text: root.title
        textFormat: Text.PlainText
        font: TextStyles.bold(root.size >= 200 ? 20 : 14)
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }

    AppImage {
        objectName: "vuruzIridoOnAir"
        x: Theme.vuruzIrido.onAirInset
        y: root.size - Theme.vuruzIrido.onAirInset - height
        width: Theme.vuruzIrido.onAirSize
        height: Theme.vuruzIrido.onAirSize
        visible: root.onAirIcon !== ""
        path: root.onAirIcon
    }
}
