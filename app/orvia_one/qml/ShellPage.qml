pragma ComponentBehavior: Bound

import QtQuick
import Orvia.App

// The shell's page as the app opens it: the desktop frame of the shell feature with the player
// feature's mini player in its strip.
MainShell {
    id: root

    // The mini player's controllers; without both the strip stays empty.
    property PcMiniPlayerController miniPlayer: null
    property PcMiniPlayerVolumeController miniPlayerVolume: null

    contentUnderBar: root.miniPlayer !== null && root.miniPlayer.contentUnderBar
    miniPlayerBar: root.miniPlayer !== null && root.miniPlayerVolume !== null ? miniPlayerComponent : null

    Component {
        id: miniPlayerComponent

        PcMiniPlayer {
            player: root.miniPlayer
            volume: root.miniPlayerVolume
            shell: true
        }
    }
}
