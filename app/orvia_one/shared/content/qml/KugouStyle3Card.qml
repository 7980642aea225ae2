pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// A Kugou playlist of style 3: the list background, the title with the Kugou mark, and up to
// five preview songs (cover, title, singer). The whole card taps; the songs have no taps of
// their own.
//
// Interface: `face` the playlist's ContentItemFace. tapped() opens it.
OrviaGestureDetector {
    id: root

    required property contentItemFace face

    signal tapped()

    implicitHeight: content.implicitHeight
    behavior: OrviaGestureDetector.Opaque
    mouseCursor: Qt.PointingHandCursor
    onTap: root.tapped()

    KugouPreviewSongs {
        id: songs

        face: root.face
    }

    Item {
        anchors.fill: parent
        clip: true

        AppImage {
            anchors.fill: parent
            path: "assets/images/webp/kogou_list_bg.webp"
            fit: Image.PreserveAspectCrop
        }
    }

    Column {
        id: content

        width: parent.width
        padding: Theme.section.kugouStyle3Padding
        spacing: Theme.section.kugouSongGap

        Row {
            width: content.width - 2 * content.padding
            spacing: Theme.section.kugouSongGap

            KitText {
                width: parent.width - kugouMark.width - parent.spacing
                text: root.face.title
                font: TextStyles.semiBold(Theme.section.kugouStyle3TitleSize)
                wrapMode: Text.Wrap
                maximumLineCount: 2
            }

            AppImage {
                id: kugouMark

                width: Theme.section.kugouIconSize
                height: Theme.section.kugouIconSize
                path: "assets/images/png/main_icon_kugou.png"
            }
        }

        Repeater {
            model: songs

            Row {
                id: song

                required property string coverUrl
                required property string title
                required property string singer

                objectName: "kugouSong"
                width: content.width - 2 * content.padding
                spacing: Theme.section.kugouSongGap

                OrviaNetworkImage {
                    width: Theme.section.kugouSongCover
                    height: Theme.section.kugouSongCover
                    url: song.coverUrl
                    placeholderAsset: "assets/images/png/main_icon_kugou.png"
                }

                Column {
                    width: parent.width - Theme.section.kugouSongCover - parent.spacing
                    anchors.verticalCenter: parent.verticalCenter

                    KitText {
                        width: parent.width
                        text: song.title
                        font: TextStyles.regular(Theme.section.kugouSongTitleSize)
                    }

                    Row {
                        width: parent.width

                        AppImage {
                            width: Theme.section.kugouPlayMarkWidth
                            height: Theme.section.kugouPlayMarkHeight
                            anchors.verticalCenter: parent.verticalCenter
                            path: "assets/images/png/play_ico_kugou.png"
                        }

                        KitText {
                            width: parent.width - Theme.section.kugouPlayMarkWidth
                            text: song.singer
                            font: TextStyles.regular(Theme.section.kugouSongSingerSize)
                            color: CardTheme.subtitle
                        }
                    }
                }
            }
        }
    }
}
