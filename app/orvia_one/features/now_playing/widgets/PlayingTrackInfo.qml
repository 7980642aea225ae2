pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying

// The title, album and artist of what plays (a radio's stream title instead of the album and
// artist), centred in the desktop layout or start-aligned with a scrolling title. Per-track
// buttons the caller puts in `trailing` stand at the end of the artist row (not for a radio).
Column {
    id: root

    required property PlayingTrackView view
    property bool centred: false
    property bool hideAlbum: false
    property bool artistTappable: false
    property bool showRecognitionActions: false
    property bool showVlcMark: false
    default property alias trailing: trailingRow.data

    signal artistTapped()
    signal recognitionSearch()
    signal recognitionClose()

    objectName: "playingTrackInfo"
    spacing: root.centred ? Theme.player.trackInfoGapCentred : Theme.player.trackInfoGap

    KitText {
        objectName: "trackTitle"
        width: root.width
        visible: root.centred || root.view.inout
        text: root.view.title
        horizontalAlignment: root.centred || root.view.inout ? Text.AlignHCenter : Text.AlignLeft
        font: TextStyles.bold(24)
        maximumLineCount: 2
        wrapMode: Text.Wrap
    }

    Marquee {
        width: root.width
        visible: !root.centred && !root.view.inout
        contentKey: root.view.badgeIcon + "|" + root.view.hires + "|" + root.view.title

        Row {
            spacing: Theme.player.titleMarkGap

            AppImage {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.player.titleSourceMarkSize
                height: Theme.player.titleSourceMarkSize
                visible: root.view.badgeIcon !== ""
                path: root.view.badgeIcon
                tint: root.view.badgeTinted ? "white" : "transparent"
            }

            AppImage {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.player.titleHiResMarkWidth
                height: Theme.player.titleHiResMarkHeight
                visible: root.view.hires
                path: "assets/images/png/hires_ico1.png"
            }

            KitText {
                objectName: "marqueeTitle"
                text: root.view.title
                font: TextStyles.bold(24)
                elide: Text.ElideNone
            }
        }
    }

    AppImage {
        objectName: "vlcMark"
        x: root.centred ? (root.width - width) / 2 : 0
        visible: root.showVlcMark
        width: Theme.player.vlcMarkWidth
        height: Theme.player.vlcMarkHeight
        path: "assets/images/png/icon_vlc.png"
    }

    Row {
        width: root.width
        visible: !root.view.inout && root.view.streamTitle !== ""
        spacing: Theme.player.streamTitleGap

        KitText {
            objectName: "streamTitle"
            width: parent.width - (recognition.visible ? recognition.width + parent.spacing : 0)
            anchors.verticalCenter: parent.verticalCenter
            text: root.view.streamTitle
            horizontalAlignment: root.centred ? Text.AlignHCenter : Text.AlignLeft
            font: TextStyles.medium(16)
            color: PlayerPanelStyle.accent
        }

        Row {
            id: recognition

            visible: root.showRecognitionActions && !root.centred

            OrviaIconButton {
                iconPath: "assets/images/png/icon_ser_a.png"
                onTap: root.recognitionSearch()
            }

            OrviaIconButton {
                iconPath: "assets/images/png/radio_close.png"
                onTap: root.recognitionClose()
            }
        }
    }

    Row {
        width: root.width
        visible: !root.view.inout && root.view.streamTitle === ""
        spacing: Theme.player.artistRowGap

        Column {
            width: parent.width - (trailingRow.visible ? trailingRow.width + parent.spacing : 0)
            spacing: Theme.player.albumArtistGap

            MarqueeText {
                objectName: "albumLine"
                width: parent.width
                visible: !root.hideAlbum && root.view.album !== ""
                text: root.view.album
                font: TextStyles.regular(16)
                color: Theme.textSecondary
                horizontalAlignment: root.centred ? Text.AlignHCenter : Text.AlignLeft
            }

            KitText {
                objectName: "artistLine"
                width: parent.width
                text: root.view.artist
                horizontalAlignment: root.centred ? Text.AlignHCenter : Text.AlignLeft
                font: TextStyles.medium(16)
                color: PlayerPanelStyle.accent
                maximumLineCount: root.centred ? 4 : 1
                wrapMode: root.centred ? Text.Wrap : Text.NoWrap

                OrviaTapArea {
                    anchors.fill: parent
                    visible: root.artistTappable
                    accessibleName: root.view.artist
                    onTap: root.artistTapped()
                }
            }
        }

        Row {
            id: trailingRow

            anchors.verticalCenter: parent.verticalCenter
            visible: !root.view.radio && children.length > 0
            spacing: Theme.player.trailingGap
        }
    }
}
