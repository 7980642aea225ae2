pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The standard square-cover card of content rows and grids: a cover (round for artists) with
// an optional source badge, a title with optional quality badges and an optional subtitle.
MediaCardHoverHost {
    id: root

    property string imageUrl: ""
    property string subtitle: ""
    // A richer second line; wins over the plain subtitle. It takes its parent's width.
    property Component subtitleComponent: null
    required property real size
    property string sourceBadgeAsset: ""
    property string hiresBadgeAsset: ""
    property string kugouBadgeAsset: ""
    property string sampleBadgeAsset: ""
    property string placeholderAsset: "assets/images/png/defaltThumnail.png"
    property bool showSubtitle: true
    // Replaces the network image (a blurred cover, for instance); it fills its parent.
    property Component coverComponent: null
    property string overlaySubtitleText: ""

    readonly property bool hasSubtitle: root.subtitleComponent !== null || root.subtitle.length > 0
    readonly property bool hasTitleBadges: root.kugouBadgeAsset.length > 0
        || root.hiresBadgeAsset.length > 0 || root.sampleBadgeAsset.length > 0

    width: root.size
    coverSize: root.size
    centred: root.circular
    badgeAsset: root.sourceBadgeAsset
    overlaySubtitle: root.overlaySubtitleText.length > 0 ? root.overlaySubtitleText : root.subtitle

    cover: root.coverComponent !== null ? root.coverComponent : networkCover

    Component {
        id: networkCover

        OrviaNetworkImage {
            anchors.fill: parent
            url: root.imageUrl
            size: root.size
            radius: Theme.card.coverRadius
            circle: root.circular
            placeholderAsset: root.placeholderAsset
        }
    }

    textArea: Column {
        width: parent ? parent.width : 0
        spacing: 0

        Row {
            width: parent.width
            spacing: 0

            KitText {
                id: titleText

                objectName: "cardTitle"
                width: parent.width - badges.width
                text: root.title
                font: TextStyles.semiBold(13)
                horizontalAlignment: root.circular ? Text.AlignHCenter : Text.AlignLeft
                wrapMode: Text.Wrap
                maximumLineCount: CardRules.mediaCardTitleLines(root.showSubtitle, root.circular,
                                                                root.hasSubtitle)
            }

            Row {
                id: badges

                visible: root.hasTitleBadges
                topPadding: Theme.card.titleBadgeInset

                KugouQualityBadge {
                    visible: root.kugouBadgeAsset.length > 0
                    path: root.kugouBadgeAsset
                    badgeWidth: Theme.card.kugouBadgeWidth
                    badgeHeight: Theme.card.kugouBadgeHeight
                    x: Theme.card.titleBadgeInset
                }
                Item {
                    visible: root.hiresBadgeAsset.length > 0
                    width: Theme.card.titleBadgeGap
                    height: 1
                }
                AppImage {
                    visible: root.hiresBadgeAsset.length > 0
                    path: root.hiresBadgeAsset
                    height: Theme.card.hiresBadgeHeight
                    width: implicitHeight > 0 ? implicitWidth * height / implicitHeight : height
                }
                Item {
                    visible: root.sampleBadgeAsset.length > 0
                    width: Theme.card.titleBadgeGap
                    height: 1
                }
                AppImage {
                    visible: root.sampleBadgeAsset.length > 0
                    path: root.sampleBadgeAsset
                    height: Theme.card.sampleBadgeHeight
                    width: implicitHeight > 0 ? implicitWidth * height / implicitHeight : height
                }
            }
        }

        // A Repeater of one or none where a Loader would refuse this file's bound component.
        Repeater {
            model: root.showSubtitle && root.hasSubtitle ? 1 : 0
            delegate: root.subtitleComponent !== null ? root.subtitleComponent : plainSubtitle
        }

        Component {
            id: plainSubtitle

            KitText {
                objectName: "cardSubtitle"
                width: parent ? parent.width : 0
                text: root.subtitle
                font: TextStyles.regular(12)
                color: CardTheme.subtitle
                horizontalAlignment: root.circular ? Text.AlignHCenter : Text.AlignLeft
            }
        }
    }
}
