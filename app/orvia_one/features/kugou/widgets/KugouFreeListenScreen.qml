pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Kugou

// The Kugou free-listening screen: the banner, the free songs as large disc cards (a tap plays
// the song with the others as its context) and the panel on the sound quality.
Rectangle {
    id: root

    required property KugouFreeListenController controller

    color: Theme.background
    Component.onCompleted: root.controller.start()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrviaAppBar {
            Layout.fillWidth: true
            titleKey: "kugou_free_listen"
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            OrviaLoadingIndicator {
                objectName: "kugouFreeListenLoading"
                anchors.centerIn: parent
                visible: root.controller.loading && root.controller.trackCount === 0
            }

            Flickable {
                id: page

                objectName: "kugouFreeListenBody"
                anchors.fill: parent
                visible: !(root.controller.loading && root.controller.trackCount === 0)
                contentHeight: column.implicitHeight + KugouPagesMetrics.bottomPadding
                clip: true

                Column {
                    id: column

                    width: page.width

                    Item {
                        width: parent.width
                        height: banner.height

                        RoundedClip {
                            id: banner

                            x: KugouPagesMetrics.sideInset
                            width: parent.width - 2 * KugouPagesMetrics.sideInset
                            height: width / KugouPagesMetrics.bannerRatio
                            radius: KugouPagesMetrics.bannerRadius

                            AppImage {
                                anchors.fill: parent
                                fit: Image.PreserveAspectCrop
                                path: "assets/images/webp/kugou_free_listen_banner.webp"
                            }
                        }
                    }

                    Item {
                        width: 1
                        height: KugouPagesMetrics.bannerGap
                    }

                    Row {
                        x: KugouPagesMetrics.sideInset
                        spacing: KugouPagesMetrics.smallGap

                        KitText {
                            text: qsTrId("kugou_free_listen_disc_section")
                            font: TextStyles.semiBold(KugouPagesMetrics.titleSize)
                        }

                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: badge.implicitWidth + 2 * KugouPagesMetrics.tagPadding
                            height: badge.implicitHeight
                            radius: KugouPagesMetrics.tagRadius
                            color: Theme.brand

                            KitText {
                                id: badge

                                anchors.centerIn: parent
                                text: qsTrId("kugou_free_listen_badge")
                                font: TextStyles.semiBold(KugouPagesMetrics.smallTextSize)
                            }
                        }
                    }

                    Item {
                        width: 1
                        height: KugouPagesMetrics.titleGap
                    }

                    ListView {
                        id: carousel

                        readonly property real side: root.controller.discSide(page.width)

                        objectName: "kugouFreeListenDiscs"
                        width: parent.width
                        height: carousel.side
                        visible: root.controller.trackCount > 0
                        orientation: ListView.Horizontal
                        spacing: KugouPagesMetrics.discGap
                        leftMargin: KugouPagesMetrics.sideInset
                        rightMargin: KugouPagesMetrics.sideInset
                        model: root.controller.tracks

                        delegate: OrviaInkWell {
                            id: card

                            required property int index
                            required property var face

                            objectName: "kugouFreeListenDisc" + card.index
                            width: carousel.side
                            height: carousel.side
                            borderRadius: KugouPagesMetrics.discRadius
                            onTap: root.controller.blocToPlayAt(card.index)

                            OrviaNetworkImage {
                                anchors.fill: parent
                                radius: KugouPagesMetrics.discRadius
                                url: card.face.imageUrl
                                placeholderAsset: "assets/images/png/main_icon_kugou.png"
                            }

                            Rectangle {
                                anchors.fill: parent
                                radius: KugouPagesMetrics.discRadius
                                gradient: Gradient {
                                    GradientStop { position: 0.5; color: "transparent" }
                                    GradientStop { position: 1.0; color: KugouPagesMetrics.shade }
                                }
                            }

                            KugouQualityBadge {
                                anchors.top: parent.top
                                anchors.right: parent.right
                                anchors.margins: KugouPagesMetrics.discBadgeInset
                                visible: card.face.kugouQualityBadge !== ""
                                badgeWidth: KugouPagesMetrics.discBadgeWidth
                                badgeHeight: KugouPagesMetrics.discBadgeHeight
                                path: card.face.kugouQualityBadge
                            }

                            Column {
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.bottom: parent.bottom
                                anchors.leftMargin: KugouPagesMetrics.discTextInset
                                anchors.bottomMargin: KugouPagesMetrics.discTextInset
                                anchors.rightMargin: KugouPagesMetrics.discTextRight

                                KitText {
                                    width: parent.width
                                    text: card.face.title
                                    font: TextStyles.semiBold(KugouPagesMetrics.titleSize)
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                }

                                KitText {
                                    width: parent.width
                                    visible: card.face.subtitle !== ""
                                    text: card.face.subtitle
                                    font: TextStyles.regular(KugouPagesMetrics.smallTextSize)
                                    color: KugouPagesMetrics.muted
                                }
                            }

                            Rectangle {
                                anchors.right: parent.right
                                anchors.bottom: parent.bottom
                                anchors.margins: KugouPagesMetrics.discBadgeInset
                                width: KugouPagesMetrics.playSize
                                height: KugouPagesMetrics.playSize
                                radius: width / 2
                                color: Theme.brand

                                AppImage {
                                    anchors.centerIn: parent
                                    width: KugouPagesMetrics.playIconSize
                                    height: KugouPagesMetrics.playIconSize
                                    path: "assets/images/png/play_ico.png"
                                }
                            }
                        }
                    }

                    KitText {
                        objectName: "kugouFreeListenEmpty"
                        x: KugouPagesMetrics.sideInset
                        visible: root.controller.trackCount === 0
                        text: qsTrId("list_empty")
                        font: TextStyles.regular(KugouPagesMetrics.textSize)
                        color: KugouPagesMetrics.muted
                    }

                    Item {
                        width: 1
                        height: KugouPagesMetrics.sectionGap
                    }

                    Item {
                        width: parent.width
                        height: panel.height

                        Rectangle {
                            id: panel

                            x: KugouPagesMetrics.sideInset
                            width: parent.width - 2 * KugouPagesMetrics.sideInset
                            height: panelColumn.implicitHeight + 2 * KugouPagesMetrics.panelPadding
                            radius: KugouPagesMetrics.panelRadius
                            color: KugouPagesMetrics.panelFill

                            Column {
                                id: panelColumn

                                x: KugouPagesMetrics.panelPadding
                                y: KugouPagesMetrics.panelPadding
                                width: parent.width - 2 * KugouPagesMetrics.panelPadding
                                spacing: KugouPagesMetrics.smallGap

                                KitText {
                                    width: parent.width
                                    text: qsTrId("kugou_free_listen_quality_title")
                                    font: TextStyles.semiBold(KugouPagesMetrics.titleSize)
                                }

                                Text {
                                    objectName: "kugouFreeListenQualityBody"
                                    width: parent.width
                                    textFormat: Text.StyledText
                                    wrapMode: Text.Wrap
                                    lineHeight: KugouPagesMetrics.bodyLineHeight
                                    text: root.controller.highlightedBody(qsTrId("kugou_free_listen_quality_body"), Theme.brand)
                                    font: TextStyles.regular(KugouPagesMetrics.smallTextSize)
                                    color: KugouPagesMetrics.muted
                                }

                                RowLayout {
                                    id: specs

                                    width: parent.width
                                    spacing: KugouPagesMetrics.specGap

                                    KugouSpecShot {
                                        objectName: "kugouFreeListenSpecOther"
                                        Layout.preferredWidth: (specs.width - specs.spacing) * KugouPagesMetrics.specOtherShare
                                        Layout.alignment: Qt.AlignBottom
                                        picture: "assets/images/webp/kugou_free_listen_spec_other.webp"
                                        captionKey: "kugou_free_listen_spec_other"
                                        noteKey: "kugou_free_listen_spec_other_note"
                                        accent: false
                                        ratio: KugouPagesMetrics.specOtherRatio
                                    }

                                    KugouSpecShot {
                                        objectName: "kugouFreeListenSpecKugou"
                                        Layout.preferredWidth: (specs.width - specs.spacing) * (1 - KugouPagesMetrics.specOtherShare)
                                        Layout.alignment: Qt.AlignBottom
                                        picture: "assets/images/webp/kugou_free_listen_spec_kugou.webp"
                                        captionKey: "kugou_free_listen_spec_kugou"
                                        noteKey: "kugou_free_listen_spec_kugou_note"
                                        accent: true
                                        ratio: KugouPagesMetrics.specKugouRatio
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
