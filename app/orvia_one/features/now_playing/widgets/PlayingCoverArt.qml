pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying

// The square artwork of what plays, centred in the space given, or the external input's icon
// on a dark square. A radio without artwork shows the station's title over its placeholder.
Item {
    id: root

    required property PlayingTrackView view
    property bool tappable: false
    property real cornerRadius: PlayerScreenStyle.coverRadius
    // The smaller side of the space given; nothing is drawn at 0.
    readonly property real side: Math.min(root.width, root.height)

    signal tapped()

    objectName: "playingCoverArt"

    Rectangle {
        objectName: "inputSquare"
        anchors.centerIn: parent
        width: root.side
        height: root.side
        radius: PlayerScreenStyle.coverRadius
        color: PlayerScreenStyle.coverFill
        visible: root.side > 0 && root.view.inout

        AppImage {
            anchors.centerIn: parent
            width: parent.width * PlayerScreenStyle.inputIconShare
            height: parent.height * PlayerScreenStyle.inputIconShare
            path: root.view.inputIcon
        }
    }

    OrviaInkWell {
        anchors.centerIn: parent
        accessibleName: qsTrId("player_artwork")
        width: root.side
        height: root.side
        visible: root.side > 0 && !root.view.inout
        enabled: root.tappable
        onTap: root.tapped()

        OrviaNetworkImage {
            objectName: "coverImage"
            anchors.fill: parent
            url: root.view.coverUrl
            placeholderAsset: root.view.placeholderAsset
            radius: root.cornerRadius
            decodeWidth: Math.round(root.side * Screen.devicePixelRatio * root.ContentScale.factor)
        }

        KitText {
            objectName: "radioTitle"
            anchors.centerIn: parent
            width: parent.width - 2 * PlayerScreenStyle.radioTitleMargin
            visible: text !== ""
            text: root.view.radioOverlayTitle
            horizontalAlignment: Text.AlignHCenter
            font: TextStyles.semiBold(PlayerScreenStyle.radioTitleSize)
            maximumLineCount: PlayerScreenStyle.radioTitleLines
            wrapMode: Text.Wrap
        }
    }
}
