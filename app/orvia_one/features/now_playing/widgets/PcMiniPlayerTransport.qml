pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying

// The mini player's repeat, previous, play/pause, next and shuffle buttons, each shown when
// the playing source allows it.
Row {
    id: root

    required property PcMiniPlayerController player
    required property bool compact
    property real topPadding: 0
    property real bottomPadding: 0

    objectName: "miniPlayerTransport"
    spacing: root.compact ? Theme.player.transportGapCompact : Theme.player.transportGap

    TapHandler {
        onPressedChanged: if (pressed) root.player.markTouch()
    }

    PcMiniPlayerTransportButton {
        objectName: "repeatButton"
        accessibleName: qsTrId("player_repeat")
        visible: root.player.showRepeat
        iconPath: root.player.repeatIcon
        topPadding: root.topPadding
        bottomPadding: root.bottomPadding
        onTap: root.player.repeat()
    }

    PcMiniPlayerTransportButton {
        objectName: "previousButton"
        accessibleName: qsTrId("keyboard_prev_track")
        visible: root.player.showPrevNext
        iconPath: "assets/images/png/play_back_ico.png"
        topPadding: root.topPadding
        bottomPadding: root.bottomPadding
        onTap: root.player.previous()
    }

    PcMiniPlayerTransportButton {
        objectName: "playPauseButton"
        accessibleName: qsTrId("keyboard_toggle_play")
        visible: root.player.showPlayPause
        iconPath: root.player.playPauseIcon
        topPadding: root.topPadding
        bottomPadding: root.bottomPadding
        onTap: root.player.togglePlay()
    }

    PcMiniPlayerTransportButton {
        objectName: "nextButton"
        accessibleName: qsTrId("keyboard_next_track")
        visible: root.player.showPrevNext
        iconPath: "assets/images/png/play_next_ico.png"
        topPadding: root.topPadding
        bottomPadding: root.bottomPadding
        onTap: root.player.next()
    }

    PcMiniPlayerTransportButton {
        objectName: "shuffleButton"
        accessibleName: qsTrId("player_shuffle")
        visible: root.player.showShuffle
        iconPath: root.player.shuffleIcon
        topPadding: root.topPadding
        bottomPadding: root.bottomPadding
        onTap: root.player.shuffle()
    }

    Item {
        width: Theme.player.transportButtonWidth
        height: Theme.player.iconSize
        visible: root.player.showTransportPlaceholder
    }
}
