pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.NowPlaying

// A card naming what the streamer plays, at the top centre of the space given: the artwork
// under the playing bars, the title and, when there is one, the line under it (a radio's
// stream title with the radio mark, else the artist). It only shows.
Item {
    id: root

    required property playingNowItem item

    objectName: "playingNowItemCard"
    implicitHeight: box.height + 2 * PlayingRelatedStyle.cardMargin

    Rectangle {
        id: box

        objectName: "playingNowCardBox"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: PlayingRelatedStyle.cardMargin
        width: root.width * PlayingRelatedStyle.cardWidthShare
        height: row.implicitHeight + 2 * PlayingRelatedStyle.cardPadding
        radius: PlayingRelatedStyle.cardRadius
        color: PlayingRelatedStyle.cardFill

        Row {
            id: row

            x: PlayingRelatedStyle.cardPadding
            y: PlayingRelatedStyle.cardPadding
            width: parent.width - 2 * PlayingRelatedStyle.cardPadding
            spacing: PlayingRelatedStyle.coverGap

            Item {
                id: cover

                width: PlayingRelatedStyle.coverSize
                height: PlayingRelatedStyle.coverSize

                OrviaNetworkImage {
                    anchors.fill: parent
                    url: root.item.artUrl
                    placeholderAsset: root.item.placeholderAsset
                    radius: PlayingRelatedStyle.coverRadius
                }

                Rectangle {
                    anchors.fill: parent
                    radius: PlayingRelatedStyle.coverRadius
                    color: PlayingRelatedStyle.coverShade

                    PlayingIndicator {
                        objectName: "playingNowBars"
                        anchors.centerIn: parent
                        color: PlayerPanelStyle.accent
                        size: PlayingRelatedStyle.barsSize
                        isPlaying: root.item.playing
                    }
                }
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - cover.width - row.spacing

                KitText {
                    objectName: "playingNowTitle"
                    width: parent.width
                    text: root.item.title
                    font: TextStyles.bold(PlayingRelatedStyle.titleSize)
                    color: Theme.textPrimary
                    wrapMode: Text.Wrap
                    maximumLineCount: PlayingRelatedStyle.titleLines
                    elide: Text.ElideRight
                }

                RowLayout {
                    objectName: "playingNowSubtitleRow"
                    width: parent.width
                    visible: root.item.subtitle !== ""
                    spacing: PlayingRelatedStyle.subtitleIconGap

                    AppImage {
                        objectName: "playingNowRadioMark"
                        visible: root.item.subtitleIcon !== ""
                        Layout.preferredWidth: PlayingRelatedStyle.subtitleIconSize
                        Layout.preferredHeight: PlayingRelatedStyle.subtitleIconSize
                        path: root.item.subtitleIcon
                        tint: Theme.textPrimary
                    }

                    KitText {
                        objectName: "playingNowSubtitle"
                        Layout.fillWidth: true
                        text: root.item.subtitle
                        font: TextStyles.bold(PlayingRelatedStyle.subtitleSize)
                        color: PlayingRelatedStyle.subtitleColor
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                }
            }
        }
    }
}
