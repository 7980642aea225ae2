pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying

// The 95-pixel bar along the bottom of the window: the cover and titles on the left, the seek
// bar and transport in the middle, the queue button and the volume on the right. A tap on its
// free area opens the player (or closes it when open).
OrviaInkWell {
    id: root

    required property PcMiniPlayerController player
    required property PcMiniPlayerVolumeController volume
    // The shell's bar (true) or the full-window player's own.
    property bool shell: false

    objectName: "miniPlayer"
    accessibleName: qsTrId("now_playing_tab")
    height: PlayerScreenStyle.miniPlayerBand
    clip: true
    onTap: root.player.tapBar()

    Binding {
        target: root.player
        property: "barWidth"
        value: root.width
    }

    Item {
        id: backdrop

        readonly property bool software: GraphicsInfo.api === GraphicsInfo.Software

        anchors.fill: parent
        // The blur is a shader effect, which the software renderer draws nothing for: there the
        // backdrop is drawn through a layer of one texel per blur radius, scaled up smoothly.
        visible: software
        layer.enabled: software
        layer.smooth: true
        layer.textureSize: Qt.size(Math.max(1, width / Theme.player.miniBlurRadius),
                                   Math.max(1, height / Theme.player.miniBlurRadius))

        OrviaNetworkImage {
            anchors.fill: parent
            url: root.player.backgroundUrl
            decodeWidth: 64
            stable: true
            loadingSkeleton: false
            placeholderAsset: ""
            visible: root.player.backgroundUrl !== ""
        }

        AppImage {
            anchors.fill: parent
            path: root.player.backgroundAsset
            fit: Image.PreserveAspectCrop
            visible: root.player.backgroundAsset !== ""
        }
    }

    DeferredEffect {
        anchors.fill: parent
        source: backdrop
        effect: "FastBlur"
        settings: ({ radius: Theme.player.miniBlurRadius })
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.7)
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 1
        color: Theme.divider
    }

    Row {
        anchors.fill: parent

        PcMiniPlayerTrack {
            width: root.width * Theme.player.miniTrackShare
            height: parent.height
            player: root.player
        }

        Item {
            id: middle

            width: root.width - root.width * Theme.player.miniTrackShare - rightGroup.width
            height: parent.height

            Row {
                anchors.fill: parent
                visible: !root.player.compact

                PcMiniPlayerSeek {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(Theme.player.miniSeekMaxWidth, middle.width - transportRow.width)
                    height: Theme.player.miniSeekHeight
                    player: root.player
                    compact: false
                }

                PcMiniPlayerTransport {
                    id: transportRow

                    height: parent.height
                    player: root.player
                    compact: false
                }
            }

            Column {
                anchors.fill: parent
                visible: root.player.compact

                PcMiniPlayerTransport {
                    anchors.horizontalCenter: parent.horizontalCenter
                    height: Theme.player.iconSize + topPadding + bottomPadding
                    topPadding: Math.max(0, (middle.height - Theme.player.miniCompactStackHeight) / 2)
                    bottomPadding: Theme.player.miniCompactTransportBottom
                    player: root.player
                    compact: true
                }

                PcMiniPlayerSeek {
                    width: parent.width
                    height: Theme.player.miniCompactSeekHeight
                    player: root.player
                    compact: true
                }
            }
        }

        Row {
            id: rightGroup

            height: parent.height

            TapHandler {
                gesturePolicy: TapHandler.WithinBounds
                onPressedChanged: if (pressed) root.player.markTouch()
            }

            OrviaGestureDetector {
                objectName: "queueButton"
                Accessible.role: Accessible.Button
                Accessible.ignored: !visible
                Accessible.name: qsTrId("queue_tab")
                Accessible.onPressAction: root.player.openQueue()
                width: Theme.player.miniQueueButtonWidth
                height: parent.height
                onTap: root.player.openQueue()

                AppImage {
                    anchors.centerIn: parent
                    width: Theme.player.iconSize
                    height: Theme.player.iconSize
                    path: "assets/images/png/play_queue_ico.png"
                }
            }

            PcMiniPlayerVolume {
                height: parent.height
                volume: root.volume
                shell: root.shell
            }
        }
    }
}
