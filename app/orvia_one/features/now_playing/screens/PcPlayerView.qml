pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.NowPlaying

// The desktop player: the header (back, the equaliser shortcut, the remote control),
// then, wider than 900 pixels, the now-playing tab beside the tabs (related content, queue,
// lyrics), else the tab pills over one tab at a time. Every tab page stays built while hidden,
// so the lyrics view reports whether it has lyrics before its pill shows.
Item {
    id: root

    required property PlayerScreenController controller
    required property PlayerBloc player
    required property PlayingTrackView trackView
    // The queue tab's panes, one for each kind of queue (the play queue, the video queue, the
    // CD's tracks), made by the composition root from the queue and CD features; each is made
    // while its kind plays and the controller has its holder. Null: that pane stays empty.
    property Component playQueuePane: null
    property Component videoQueuePane: null
    property Component cdQueuePane: null
    property ToastBloc toast: null
    property DialogService dialogs: null
    property QtObject deviceHealth: null
    property RerovoveSubtitleButtonController subtitleButton: null
    property BugsLyricsController lyrics: null
    property LyricsScaleController lyricsScale: null
    // The header's equaliser icon; null: none (no equaliser use cases).
    property EqualizerShortcutIconController equalizerShortcut: null
    // The Kugou membership strip over the artwork; null: none.
    property KugouPlayingVipBannerController kugouVipBanner: null

    readonly property bool wide: root.width > PlayerScreenStyle.wideBodyWidth
    readonly property int tab: root.controller.tab

    objectName: "pcPlayerView"

    Item {
        id: header

        width: root.width
        height: PlayerScreenStyle.headerHeight

        Item {
            width: PlayerScreenStyle.backAreaWidth
            height: header.height

            OrviaIconButton {
                objectName: "playerBack"
                anchors.centerIn: parent
                iconPath: "assets/images/png/arrow_ico3.png"
                tooltip: qsTrId("keyboard_back")
                onTap: root.controller.close()
            }
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: Theme.player.headerEndMargin
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.player.headerActionGap

            Repeater {
                model: root.equalizerShortcut ? 1 : 0

                EqualizerShortcutIcon {
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    controller: root.equalizerShortcut
                }
            }

            RemoteStatusButton {
                objectName: "playerRemote"
                anchors.verticalCenter: parent.verticalCenter
                healthStatus: root.deviceHealth ? root.deviceHealth.status : "unknown"
                wifiOff: root.deviceHealth ? root.deviceHealth.wifiOff : false
                onTap: root.controller.openRemote()
            }
        }
    }

    PlayingTab {
        objectName: "playingTabPage"
        x: 0
        y: root.wide ? header.height : tabBarArea.y + tabBarArea.height
        width: root.wide ? root.width / 2 : root.width
        height: root.height - y
        visible: root.wide || root.tab === 0
        controller: root.controller.playing
        trackView: root.trackView
        subtitleButton: root.subtitleButton
        kugouVipBanner: root.kugouVipBanner
        relatedSupported: root.controller.playing.relatedSupported
        relatedPanel: root.controller.relatedPanels ? relatedPanelPage : null
    }

    // The related page of the narrow tab, and the card of what plays where a panel has no
    // sections.
    Component {
        id: relatedPanelPage

        PlayingRelatedPanelView {
            panels: root.controller.relatedPanels
            playType: root.player.playType
            nowItem: root.controller.playing.nowItem
        }
    }

    Item {
        id: tabBarArea

        x: root.wide ? root.width / 2 : 0
        y: header.height
        width: root.wide ? root.width / 2 : root.width
        height: PlayerScreenStyle.tabPillHeight + 2 * Theme.player.tabBarInset

        PcPlayerTabBar {
            anchors.centerIn: parent
            controller: root.controller
        }
    }

    StackLayout {
        objectName: "playerTabStack"
        x: tabBarArea.x
        y: tabBarArea.y + tabBarArea.height
        width: tabBarArea.width
        height: root.height - y
        visible: root.wide || root.tab !== 0
        currentIndex: root.tab

        // The related content of the playing track; made while the screen has its sources.
        Item {
            id: relatedPlace

            objectName: "relatedPlace"

            Repeater {
                model: root.controller.relatedPanels ? 1 : 0

                PlayingRelatedPanelView {
                    width: relatedPlace.width
                    height: relatedPlace.height
                    panels: root.controller.relatedPanels
                    playType: root.player.playType
                    nowItem: root.controller.playing.nowItem
                }
            }
        }

        // One pane for what plays; each made only while it is the one.
        Item {
            objectName: "queuePane"

            Repeater {
                model: root.controller.queuePane === "queue" ? 1 : 0
                delegate: root.playQueuePane
            }

            Repeater {
                model: root.controller.queuePane === "video" && root.controller.videoQueueTab ? 1 : 0
                delegate: root.videoQueuePane
            }

            Repeater {
                model: root.controller.queuePane === "cd" && root.controller.cdBloc ? 1 : 0
                delegate: root.cdQueuePane
            }
        }

        Item {
            objectName: "lyricsPane"

            Repeater {
                model: root.lyrics && root.lyricsScale ? 1 : 0

                BugsLyricsScreen {
                    width: parent ? parent.width : 0
                    height: parent ? parent.height : 0
                    controller: root.lyrics
                    scaleController: root.lyricsScale
                    isActive: root.tab === 2
                }
            }
        }
    }
}
