pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying

// The lyrics tab: the lines of the playing Bugs or Kugou track, the sung one in white, kept
// in view as the song runs; the text size button at the top right.
Rectangle {
    id: root

    required property BugsLyricsController controller
    required property LyricsScaleController scaleController
    property bool isActive: false
    // The tab counts as shown once the list knows where the sung line goes, so the first
    // scroll lands there.
    readonly property bool shown: root.isActive && list.preferredHighlightBegin > 0

    color: PlayerPanelStyle.lyricsBackground
    onShownChanged: root.controller.setActive(root.shown)

    ContentLoadingCenter {
        objectName: "lyricsLoading"
        size: Theme.busyIndicatorSize
        visible: root.controller.loading
    }

    Text {
        objectName: "lyricsEmpty"
        anchors.centerIn: parent
        visible: !root.controller.loading && !root.controller.hasLines
        text: qsTrId("more_lyrics_empty")
        textFormat: Text.PlainText
        color: PlayerPanelStyle.inactive
        font: TextStyles.regular(PlayerPanelStyle.lyricsLineSize)
    }

    ListView {
        id: list

        objectName: "lyricsList"
        anchors.fill: parent
        anchors.leftMargin: PlayerPanelStyle.lyricsMarginLeft
        anchors.rightMargin: PlayerPanelStyle.lyricsMarginRight
        visible: !root.controller.loading && root.controller.hasLines
        clip: true
        model: root.controller.lines
        spacing: PlayerPanelStyle.lyricsLineGap
        // Every line is laid out, so a line far below can be brought into view at once.
        cacheBuffer: 100000
        currentIndex: root.controller.followIndex
        highlightFollowsCurrentItem: true
        highlightRangeMode: ListView.ApplyRange
        preferredHighlightBegin: list.height * PlayerPanelStyle.lyricsFocusShare
        preferredHighlightEnd: list.height * PlayerPanelStyle.lyricsFocusShare
        highlightMoveVelocity: -1
        highlightMoveDuration: root.controller.followDurationMs
        onDragStarted: root.controller.userScrollStarted()
        onMovementEnded: root.controller.userScrollEnded()

        delegate: Text {
            id: line

            required property string lineText
            required property bool active

            width: ListView.view.width
            text: line.lineText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeight: PlayerPanelStyle.lyricsLineHeight
            color: line.active ? Theme.textPrimary : PlayerPanelStyle.inactive
            font.family: TextStyles.family
            font.pixelSize: root.scaleController.factor
                            * (line.active ? PlayerPanelStyle.lyricsActiveSize : PlayerPanelStyle.lyricsLineSize)
            font.weight: line.active ? PlayerPanelStyle.lyricsActiveWeight : PlayerPanelStyle.lyricsLineWeight
        }
    }

    // The fade toward the bottom edge.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop {
                position: PlayerPanelStyle.lyricsFadeStart
                color: "transparent"
            }
            GradientStop {
                position: PlayerPanelStyle.lyricsFadeMiddle
                color: PlayerPanelStyle.lyricsFadeColor
            }
            GradientStop {
                position: 1
                color: PlayerPanelStyle.lyricsBackground
            }
        }
    }

    LyricsScaleButton {
        objectName: "lyricsScaleButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: PlayerPanelStyle.panelMargin
        scaleController: root.scaleController
    }
}
