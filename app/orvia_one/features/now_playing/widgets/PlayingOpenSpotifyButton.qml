pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying

// The pill that opens the Spotify application on this computer.
OrviaInkWell {
    id: root

    required property PlayingOpenSpotifyButtonController controller

    objectName: "openSpotifyButton"
    implicitWidth: label.implicitWidth + 2 * Theme.player.openAppPadding
    implicitHeight: Theme.player.openAppHeight
    onTap: root.controller.openSpotifyApp()

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "transparent"
        border.color: Theme.textPrimary
        border.width: 1
    }

    KitText {
        id: label

        anchors.centerIn: parent
        text: qsTrId("open_spotify_app")
        font: TextStyles.semiBold(14)
    }
}
