pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Ui.Kit
import Orvia.Features.NowPlaying

// The mini player's seek bar: elapsed time (or the live badge), the slider, the total time.
// Dragging moves only the shown position; the release seeks.
Item {
    id: root

    required property PcMiniPlayerController player
    required property bool compact

    objectName: "miniPlayerSeek"

    TapHandler {
        onPressedChanged: if (pressed) root.player.markTouch()
    }

    Row {
        anchors.fill: parent
        anchors.rightMargin: root.compact ? 0 : PlayerPanelStyle.seekEndGap
        visible: !root.player.seekHidden

        Item {
            width: PlayerPanelStyle.seekTimeWidth
            height: parent.height
            visible: root.player.showTimeLabels || root.player.showLiveBadge

            KitStaticText {
                objectName: "miniPlayerElapsed"
                anchors.centerIn: parent
                visible: root.player.showTimeLabels
                text: root.player.elapsedText
                font: TextStyles.regular(PlayerPanelStyle.seekTextSize)
                elide: Text.ElideNone
            }

            Row {
                anchors.centerIn: parent
                visible: root.player.showLiveBadge
                spacing: PlayerPanelStyle.liveGap

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: PlayerPanelStyle.liveDotSize
                    height: PlayerPanelStyle.liveDotSize
                    radius: PlayerPanelStyle.liveDotSize / 2
                    color: PlayerPanelStyle.liveDot
                }

                KitStaticText {
                    text: qsTrId("live_title")
                    font: TextStyles.regular(PlayerPanelStyle.seekTextSize)
                    elide: Text.ElideNone
                }
            }
        }

        OrviaSlider {
            id: slider

            objectName: "miniPlayerSlider"
            accessibleName: qsTrId("player_position")
            width: parent.width
                   - (root.player.showTimeLabels ? 2 * PlayerPanelStyle.seekTimeWidth : 0)
                   - (root.player.showLiveBadge ? PlayerPanelStyle.seekTimeWidth : 0)
            height: parent.height
            from: 0
            to: root.player.seekMaximum
            value: root.player.seekValue
            enabled: root.player.seekEnabled
            live: true
            onMoved: root.player.dragSeek(slider.value)
            onPressedChanged: if (!pressed) root.player.endSeek(slider.value)

            background: Item {
                x: slider.leftPadding
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: slider.availableWidth
                height: PlayerPanelStyle.seekTrackHeight

                Rectangle {
                    anchors.fill: parent
                    radius: PlayerPanelStyle.seekTrackRadius
                    color: PlayerPanelStyle.seekTrack
                }

                Rectangle {
                    x: slider.visualPosition * parent.width
                    width: Math.max(0, root.player.seekBuffer / slider.to * parent.width - x)
                    height: parent.height
                    radius: PlayerPanelStyle.seekTrackRadius
                    color: PlayerPanelStyle.seekBuffered
                }

                Rectangle {
                    width: slider.visualPosition * parent.width
                    height: parent.height
                    radius: PlayerPanelStyle.seekTrackRadius
                    color: PlayerPanelStyle.accent
                }
            }

            handle: OvalSliderThumb {
                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                thumbWidth: PlayerPanelStyle.seekThumbWidth
                thumbHeight: PlayerPanelStyle.seekThumbHeight
                visible: slider.enabled
            }
        }

        Item {
            width: PlayerPanelStyle.seekTimeWidth
            height: parent.height
            visible: root.player.showTimeLabels

            KitStaticText {
                objectName: "miniPlayerTotal"
                anchors.centerIn: parent
                text: root.player.totalText
                font: TextStyles.regular(PlayerPanelStyle.seekTextSize)
                elide: Text.ElideNone
            }
        }
    }
}
