pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying
import Orvia.Shared

// The now-playing tab in its desktop form: the action row above the artwork, the audio line
// and the centred track information below it. The mini player carries seek, transport and
// volume. An input shows only its artwork, which may then use the full height, and its title.
// In a window no wider than 900 pixels, for a source with related content, the related page
// lies below the main panel: the wheel pages to it and back; a new track returns to the main
// panel.
Item {
    id: root

    required property PlayingTabController controller
    // The artwork, audio badge and titles of what plays.
    required property PlayingTrackView trackView
    // The subtitle button's controller; null: no subtitle button.
    property RerovoveSubtitleButtonController subtitleButton: null
    // The related page's panel; null: no related page. Its root has a `list` property (its
    // scrolling Flickable, or null), whose scrolling takes part in the paging.
    property Component relatedPanel: null
    // What plays has related content.
    property bool relatedSupported: false
    // The Kugou membership strip over the artwork; null: none.
    property KugouPlayingVipBannerController kugouVipBanner: null
    readonly property bool relatedOffered: root.relatedPanel !== null && root.relatedSupported
                                           && root.Window.width <= PlayerScreenStyle.wideBodyWidth
    readonly property real relatedPageHeight: root.relatedOffered ? pager.height : 0
    readonly property PlayingRelatedPageController pages: PlayingRelatedPageController {}

    objectName: "playingTab"
    onRelatedPageHeightChanged: root.pages.view.setViewportHeight(root.relatedPageHeight)

    Connections {
        target: root.trackView

        function onChanged() {
            root.pages.followTrackView(root.trackView)
        }

        Component.onCompleted: root.pages.followTrackView(root.trackView)
    }

    Item {
        id: pager

        objectName: "relatedPager"
        anchors.fill: parent
        clip: true
        Component.onCompleted: root.pages.view.setViewportHeight(root.relatedPageHeight)

        Item {
            id: mainPage

            objectName: "mainPage"
            y: -root.pages.view.offset
            width: pager.width
            height: pager.height

            Column {
                id: column

                anchors.fill: parent
                anchors.margins: Theme.player.tabMargin
                spacing: Theme.player.tabSpacing

                Item {
                    id: stage

                    readonly property real side: root.controller.coverSide(stage.width, stage.height,
                        root.Window.width, root.Window.height)

                    width: column.width
                    height: column.height - below.height - column.spacing

                    Item {
                        id: actionRow

                        visible: !root.controller.inout
                        width: stage.width
                        height: PlayerScreenStyle.actionRowHeight

                        PlayingBottomActionBar {
                            id: bar

                            anchors.centerIn: parent
                            scale: Math.min(1, actionRow.width / Math.max(1, bar.implicitWidth))
                            controller: root.controller

                            PlayingActionButton {
                                objectName: "audioTrackButton"
                                visible: root.controller.audioTrackShown
                                asset: "assets/images/png/audio_track_ico.png"
                                onActivated: root.controller.tapAudioTrack()
                            }

                            PlayerFavoriteHeartButton {
                                heart: root.controller.heart
                            }

                            PlayingActionButton {
                                objectName: "radioFavoriteButton"
                                visible: root.controller.radioFavoriteShown
                                asset: root.controller.favorite ? "assets/images/png/radio_fav_on.png"
                                                                : "assets/images/png/radio_fav_off.png"
                                onActivated: root.controller.transport("favorite")
                            }

                            ContentMoreIconButton {
                                objectName: "playingMoreButton"
                                visible: root.controller.moreShown
                                size: PlayerScreenStyle.actionIcon
                                padding: 0
                                onActivated: globalPosition => root.controller.tapMore(globalPosition)
                            }

                            RerovoveSubtitleButton {
                                visible: root.subtitleButton !== null && root.subtitleButton.shown
                                controller: root.subtitleButton
                            }
                        }
                    }

                    Item {
                        anchors.top: actionRow.visible ? actionRow.bottom : stage.top
                        anchors.topMargin: actionRow.visible ? Theme.player.coverTopGap : 0
                        anchors.bottom: stage.bottom
                        width: stage.width

                        PlayingCoverArt {
                            id: cover

                            anchors.centerIn: parent
                            visible: stage.side > 0
                            width: stage.side
                            height: stage.side
                            view: root.trackView
                            tappable: root.controller.coverTappable
                            cornerRadius: root.controller.recognitionShown
                                          ? PlayerScreenStyle.recognitionCoverRadius : PlayerScreenStyle.coverRadius
                            onTapped: viewer.openWith([root.controller.artUrl], 0)

                            Repeater {
                                model: root.kugouVipBanner ? 1 : 0

                                KugouPlayingVipBanner {
                                    anchors.bottom: parent ? parent.bottom : undefined
                                    width: cover.width
                                    banner: root.kugouVipBanner
                                }
                            }

                            PlayingRecognitionActions {
                                anchors.right: parent.right
                                anchors.bottom: parent.bottom
                                visible: root.controller.recognitionShown
                                onSearch: root.controller.searchRecognised()
                                onClose: root.controller.closeRecognition()
                            }
                        }
                    }
                }

                Column {
                    id: below

                    width: column.width
                    spacing: Theme.player.tabSpacing

                    PcPlayingAudioInfoBadge {
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: root.controller.audioBadgeShown && root.trackView.desktopBadgeShown
                        view: root.trackView
                    }

                    PlayingTrackInfo {
                        width: below.width
                        view: root.trackView
                        centred: true
                        hideAlbum: root.controller.hideAlbum
                        showVlcMark: root.controller.vlcMarkShown
                        artistTappable: root.controller.artistLinked
                        onArtistTapped: root.controller.tapArtist()
                    }
                }
            }

            // A wheel step the pager does not take goes on to the panel beneath.
            MouseArea {
                anchors.fill: parent
                enabled: root.relatedOffered
                acceptedButtons: Qt.NoButton
                onWheel: wheel => wheel.accepted = root.pages.handleWheel(0, wheel.angleDelta, wheel.pixelDelta)
            }
        }

        PlayingRelatedScrollScope {
            objectName: "relatedPage"
            y: mainPage.y + pager.height
            width: pager.width
            height: pager.height
            visible: root.relatedOffered
            controller: root.pages
            panel: root.relatedOffered ? root.relatedPanel : null
        }
    }

    // A song search runs: the tab dims, takes no input and shows the search running.
    Item {
        objectName: "searchDim"
        anchors.fill: parent
        visible: root.controller.searching

        Rectangle {
            anchors.fill: parent
            color: "black"
            opacity: 0.5
        }

        ShazamLoadingAnimation {
            anchors.horizontalCenter: parent.horizontalCenter
            y: root.Window.height * 0.2
            width: Theme.player.searchAnimationSize
            height: Theme.player.searchAnimationSize
        }
    }

    PlayingArtistListDialog {
        picker: root.controller.artistPicker
    }

    FullScreenImageViewer {
        id: viewer

        objectName: "coverViewer"
    }
}
