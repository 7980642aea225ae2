pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// A video album as a portrait (5 : 7) card: the cover with 12 free on either side, the title on
// up to two lines and one line of subtitle (an album without one: its video count). Grids size
// its cells with ContentCardRules.videoAlbumExtent(width).
//
// Interface: `face` is the model row's ContentItemFace; `cardWidth` the grid cell's width.
// tapped() opens the album.
OrviaGestureDetector {
    id: root

    required property contentItemFace face
    required property real cardWidth
    readonly property string subtitleText: root.face.showsVideoAlbumCount
        ? qsTrId("video_bookmark_cnt", root.face.videoAlbumTrackCount) : root.face.subtitle

    signal tapped()

    width: root.cardWidth
    implicitHeight: ContentCardRules.videoAlbumExtent(root.cardWidth)
    behavior: OrviaGestureDetector.Opaque
    mouseCursor: Qt.PointingHandCursor
    Accessible.role: Accessible.Button
    Accessible.ignored: !visible
    Accessible.name: root.face.title
    Accessible.description: root.subtitleText
    Accessible.focusable: true
    Accessible.onPressAction: tap()
    onTap: root.tapped()

    OrviaNetworkImage {
        id: cover

        objectName: "videoAlbumCover"
        x: ContentCardRules.videoAlbumInset(root.cardWidth)
        width: ContentCardRules.videoAlbumImageWidth(root.cardWidth)
        height: ContentCardRules.videoAlbumImageHeight(root.cardWidth)
        url: root.face.imageUrl
        radius: Theme.contentCard.videoAlbumRadius
        placeholderAsset: root.face.placeholder
    }
    Column {
        x: cover.x
        y: cover.height + Theme.contentCard.videoAlbumGap
        width: cover.width
        spacing: Theme.contentCard.videoAlbumGap

        KitText {
            width: parent.width
            text: root.face.title
            font: TextStyles.regular(Theme.contentCard.videoAlbumTitleSize)
            lineHeightMode: Text.FixedHeight
            lineHeight: Theme.contentCard.videoAlbumTitleSize * Theme.contentCard.videoAlbumLineHeight
            wrapMode: Text.Wrap
            maximumLineCount: 2
        }
        KitText {
            objectName: "videoAlbumSubtitle"
            width: parent.width
            visible: root.subtitleText.length > 0
            text: root.subtitleText
            font: TextStyles.regular(Theme.contentCard.videoAlbumSubtitleSize)
            lineHeightMode: Text.FixedHeight
            lineHeight: Theme.contentCard.videoAlbumSubtitleSize
                        * Theme.contentCard.videoAlbumLineHeight
            color: CardTheme.subtitle
        }
    }
}
