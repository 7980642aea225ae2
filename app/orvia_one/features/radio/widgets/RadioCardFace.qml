pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// What every radio card shows: the artwork (the default picture of the card's position while
// it loads, when there is none and when it fails), a black veil and the name, centred, on at
// most three lines.
Item {
    id: root

    required property string name
    required property string thumbnailUrl
    required property string defaultArtwork
    property real veilOpacity: Theme.radio.veilOpacity

    OrviaNetworkImage {
        anchors.fill: parent
        url: root.thumbnailUrl
        radius: Theme.radio.cardRadius
        placeholderAsset: root.defaultArtwork
        loadingSkeleton: false
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.radio.cardRadius
        color: Theme.radioVeil
        opacity: root.veilOpacity
    }

    KitText {
        objectName: "radioCardName"
        anchors.fill: parent
        anchors.margins: Theme.radio.cardPadding
        text: root.name
        font: TextStyles.semiBold(Theme.radio.cardNameSize)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        maximumLineCount: 3
    }
}
