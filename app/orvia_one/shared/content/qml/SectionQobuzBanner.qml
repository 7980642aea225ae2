pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// A single highlighted item: a cover half as high as it is wide, the title and the subtitle
// below it (two lines each). Nothing when the module is empty.
//
// Interface: `state` is the section's ContentModuleSectionState (its one shown item); `tablet`
// the form factor's tablet flag (the banner is then at most 315 wide). itemTapped() carries
// the item's face.
Item {
    id: root

    required property ContentModuleSectionState section
    property bool tablet: false
    readonly property real bannerWidth: root.section.qobuzBannerWidth(root.width, root.tablet)

    signal itemTapped(contentItemFace face)

    implicitHeight: banner.implicitHeight

    Column {
        id: banner

        x: Theme.section.sidePadding
        topPadding: root.section.itemCount > 0 ? Theme.section.qobuzBannerTop : 0
        bottomPadding: root.section.itemCount > 0 ? Theme.section.qobuzBannerBottom : 0

        Repeater {
            model: root.section.items

            OrviaGestureDetector {
                id: item

                required property contentItemFace face

                objectName: "qobuzBanner"
                width: root.bannerWidth
                implicitHeight: texts.y + texts.implicitHeight
                behavior: OrviaGestureDetector.Opaque
                mouseCursor: Qt.PointingHandCursor
                onTap: root.itemTapped(item.face)

                OrviaNetworkImage {
                    id: cover

                    width: root.bannerWidth
                    height: root.bannerWidth / 2
                    radius: Theme.section.qobuzBannerRadius
                    url: item.face.imageUrl
                    placeholderAsset: item.face.placeholder
                }

                Column {
                    id: texts

                    y: cover.height + Theme.card.textGap
                    width: parent.width

                    KitText {
                        width: parent.width
                        text: item.face.title
                        font: TextStyles.semiBold(Theme.section.qobuzTitleSize)
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                    }

                    KitText {
                        width: parent.width
                        visible: item.face.subtitle !== ""
                        text: item.face.subtitle
                        font: TextStyles.regular(Theme.section.qobuzSubtitleSize)
                        color: CardTheme.subtitle
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                    }
                }
            }
        }
    }
}
