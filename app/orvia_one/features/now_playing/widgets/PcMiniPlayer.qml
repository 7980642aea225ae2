pragma ComponentBehavior: Bound

import QtQuick
import Qt5Compat.GraphicalEffects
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
    height: 95
    clip: true
    onTap: root.player.tapBar()

    Binding {
        target: root.player
        property: "barWidth"
        value: root.width
    }

    Item {
        id: backdrop

        anchors.fill: parent
        visible: false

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

    FastBlur {
        anchors.fill: parent
        source: backdrop
        radius: 60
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
            width: root.width * 0.3
            height: parent.height
            player: root.player
        }

        Item {
            id: middle

            width: root.width - root.width * 0.3 - rightGroup.width
            height: parent.height

            Row {
                anchors.fill: parent
                visible: !root.player.compact

                PcMiniPlayerSeek {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(778, middle.width - transportRow.width)
                    height: 50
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
                    height: 24 + topPadding + 8
                    topPadding: Math.max(0, (middle.height - 76) / 2)
                    bottomPadding: 8
                    player: root.player
                    compact: true
                }

                PcMiniPlayerSeek {
                    width: parent.width
                    height: 44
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
                width: 48
                height: parent.height
                onTap: root.player.openQueue()

                AppImage {
                    anchors.centerIn: parent
                    width: 24
                    height: 24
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
