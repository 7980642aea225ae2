pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying

// The pill that opens the Spotify application on this computer.
OrviaInkWell {
    id: root

    required property PlayingOpenSpotifyButtonController controller

    objectName: "openSpotifyButton"
    implicitWidth: label.implicitWidth + 48
    implicitHeight: 44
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
        text: "OPEN SPOTIFY APP"
        font: TextStyles.semiBold(14)
    }
}
