pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Ui.Kit
import Orvia.Features.NowPlaying

// The player page: on "/player" the desktop player over the shell on a black page that slides
// up as it opens and back down as it closes, with the mini player bar kept along its bottom edge; as a branch's player
// page the same player above the shell's own bar. Its controller, queue holders and
// panels are made for the page and go with it.
Item {
    id: root

    required property PlayerScreens playerScreens
    required property PlayerBloc playerBloc
    required property PlayingControls playingControls
    property PlayerPanels playerPanels: null
    // The queue tab's panes (see PcPlayerView); the composition root's page fills them.
    property Component playQueuePane: null
    property Component videoQueuePane: null
    property Component cdQueuePane: null
    required property PcMiniPlayerController miniPlayer
    required property PcMiniPlayerVolumeController miniPlayerVolume
    property ToastBloc toast: null
    property DialogService dialogs: null
    // The device health state holder, for the remote button's dot.
    property QtObject deviceHealth: null

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property PlayerScreenController controller: root.playerScreens.createPlayerScreen(root, root.location)
    readonly property PlayingVideoVlcCubit videoVlc: root.playerPanels ? root.playerPanels.createVideoVlc(root) : null
    readonly property PlayingVideoSettingsDialogs videoDialogs: root.playerPanels ? root.playerPanels.createVideoSettingsDialogs(root, root.videoVlc) : null
    readonly property BugsLyricsController lyrics: root.playerPanels ? root.playerPanels.createLyrics(root) : null

    // Shown over the shell, the page takes the keyboard focus from the shell it hides, so Tab
    // starts in it.
    focus: true
    StackView.onActivated: root.forceActiveFocus()

    // 0 … 1 while the page slides up and fades in as it opens; back to 0 as it closes.
    property real shown: 0

    objectName: "playerScreenPage"
    clip: true

    NumberAnimation on shown {
        id: opening

        from: 0
        to: 1
        duration: PlayerScreenStyle.openMs
        easing.type: Easing.OutCubic
    }

    NumberAnimation {
        id: closing

        target: root
        property: "shown"
        to: 0
        duration: PlayerScreenStyle.closeMs
        easing.type: Easing.InCubic
    }

    StackView.onDeactivating: {
        opening.stop()
        closing.start()
    }

    Component.onCompleted: {
        root.controller.playing.setVideo(root.videoVlc, root.videoDialogs)
        root.controller.followLyrics(root.lyrics)
    }

    Rectangle {
        id: sheet

        y: (1 - root.shown) * root.height
        width: root.width
        height: root.height
        color: "black"
        opacity: root.shown

        PcPlayerView {
            anchors.fill: parent
            anchors.bottomMargin: root.controller.overlay ? PlayerScreenStyle.miniPlayerBand : 0
            controller: root.controller
            player: root.playerBloc
            trackView: root.playingControls.createTrackView(root)
            playQueuePane: root.playQueuePane
            videoQueuePane: root.videoQueuePane
            cdQueuePane: root.cdQueuePane
            toast: root.toast
            dialogs: root.dialogs
            deviceHealth: root.deviceHealth
            subtitleButton: root.playerPanels ? root.playerPanels.createSubtitleButton(root) : null
            lyrics: root.lyrics
            lyricsScale: root.playerPanels ? root.playerPanels.createLyricsScale(root) : null
            equalizerShortcut: root.playingControls.createEqualizerShortcut(root)
            kugouVipBanner: root.playerPanels ? root.playerPanels.kugouVipBanner : null
        }

        PcMiniPlayer {
            visible: root.controller.overlay
            anchors.bottom: parent.bottom
            width: parent.width
            player: root.miniPlayer
            volume: root.miniPlayerVolume
        }
    }
}
