pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// The mark of the streamer's current file over its picture: a half-dark rounded square with
// the gold playing bars, moving while it plays. It takes no pointer events.
Rectangle {
    id: root

    property bool playing: false
    property real size: FolderStyle.gridIndicator

    objectName: "folderPlayingMark"
    radius: FolderStyle.thumbRadius
    color: FolderStyle.scrim
    enabled: false

    PlayingIndicator {
        anchors.centerIn: parent
        color: CardTheme.gold
        size: root.size
        isPlaying: root.playing
    }
}
