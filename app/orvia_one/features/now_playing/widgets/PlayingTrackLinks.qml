pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.App

// The playing track's title, centred, with its artist and album below; each of those two is a
// link while the controller can open it.
Column {
    id: root

    required property PlayerBloc player
    required property PlayingTabController controller

    objectName: "playingTrackLinks"
    spacing: 4

    KitText {
        objectName: "playingTitle"
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        text: root.player.hasTrack ? root.player.title : qsTrId("queue_play_empty")
        font: TextStyles.semiBold(20)
        maximumLineCount: 2
        wrapMode: Text.Wrap
    }

    UnderlineText {
        objectName: "playingArtistLink"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.controller.artistLinked && root.player.artist !== ""
        text: root.player.artist
        font: TextStyles.regular(15)
        color: Theme.textSecondary
        onTap: root.controller.tapArtist()
    }

    KitText {
        objectName: "playingArtist"
        width: root.width
        visible: !root.controller.artistLinked && text !== ""
        horizontalAlignment: Text.AlignHCenter
        text: root.player.artist
        font: TextStyles.regular(15)
        color: Theme.textSecondary
    }

    UnderlineText {
        objectName: "playingAlbumLink"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.controller.albumLinked && !root.controller.hideAlbum && root.player.album !== ""
        text: root.player.album
        font: TextStyles.regular(14)
        color: Theme.textSecondary
        onTap: root.controller.tapAlbum()
    }

    KitText {
        objectName: "playingAlbum"
        width: root.width
        visible: !root.controller.albumLinked && !root.controller.hideAlbum && text !== ""
        horizontalAlignment: Text.AlignHCenter
        text: root.player.album
        font: TextStyles.regular(14)
        color: Theme.textSecondary
    }
}
