pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.NowPlaying

// The player's tab pills: now playing, the queue and, while lyrics are available, the lyrics.
Row {
    id: root

    required property PlayerScreenController controller

    objectName: "playerTabBar"
    spacing: PlayerScreenStyle.tabGap

    PcPlayerTabPill {
        controller: root.controller
        index: 0
        textKey: "now_playing_tab"
    }

    PcPlayerTabPill {
        controller: root.controller
        index: 1
        textKey: "queue_tab"
    }

    PcPlayerTabPill {
        visible: root.controller.lyricsAvailable
        controller: root.controller
        index: 2
        textKey: "lyrics_tab"
    }
}
