pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Ui.Kit
import Orvia.Features.NowPlaying

// The player tab's seek bar: the slider over the track with the elapsed and total time below
// it, the quality badge between them, and for a local video the 10-second skip buttons at both
// ends. Dragging moves only the shown position; the release seeks.
Item {
    id: root

    required property PlayingSeekSectionController section

    objectName: "playingSeekSection"
    implicitHeight: Theme.player.seekSectionHeight
    implicitWidth: Theme.player.seekSectionWidth

    OrviaIconButton {
        id: back

        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        visible: root.section.skipButtonsShown
        iconPath: "assets/images/png/play_10m_icon.png"
        onTap: root.section.skipBack()
    }

    Column {
        anchors.left: back.visible ? back.right : parent.left
        anchors.right: forward.visible ? forward.left : parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.player.seekTimeGap

        Slider {
            id: slider

            objectName: "playingSeekSlider"
            width: parent.width
            height: Theme.player.seekSliderHeight
            from: 0
            to: root.section.maximum
            value: root.section.value
            enabled: root.section.draggable && root.section.thumbShown
            live: true
            onMoved: root.section.drag(slider.value, slider.mapToItem(null, 0, 0).y)
            onPressedChanged: if (!pressed) root.section.release(slider.value, slider.mapToItem(null, 0, 0).y)

            background: Item {
                x: slider.leftPadding
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: slider.availableWidth
                height: Theme.player.sliderTrackHeight

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.2)
                }

                Rectangle {
                    x: slider.visualPosition * parent.width
                    width: Math.max(0, root.section.buffer / slider.to * parent.width - x)
                    height: parent.height
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.4)
                }

                Rectangle {
                    objectName: "playedPart"
                    width: slider.visualPosition * parent.width
                    height: parent.height
                    radius: height / 2
                    color: "white"
                }
            }

            handle: OvalSliderThumb {
                x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                thumbWidth: Theme.player.sliderThumbWidth
                thumbHeight: Theme.player.sliderThumbHeight
                visible: root.section.thumbShown
            }
        }

        Item {
            width: parent.width
            height: Math.max(elapsed.implicitHeight, badge.implicitHeight)

            SeekBarTimeLabel {
                id: elapsed

                objectName: "seekElapsed"
                anchors.left: parent.left
                width: implicitWidth
                text: root.section.elapsedText
                reserve: root.section.reserveText
            }

            PlayingAudioInfoBadge {
                id: badge

                anchors.left: elapsed.right
                anchors.right: total.left
                anchors.leftMargin: Theme.player.seekBadgeGap
                anchors.rightMargin: Theme.player.seekBadgeGap
                qualityLine: root.section.badgeQualityLine
                mqaMark: root.section.badgeMqaMark
                extraText: root.section.badgeExtra
            }

            SeekBarTimeLabel {
                id: total

                objectName: "seekTotal"
                anchors.right: parent.right
                width: implicitWidth
                text: root.section.totalText
                reserve: root.section.reserveText
                alignEnd: true
            }
        }
    }

    OrviaIconButton {
        id: forward

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: root.section.skipButtonsShown
        iconPath: "assets/images/png/play_10p_icon.png"
        onTap: root.section.skipForward()
    }
}
