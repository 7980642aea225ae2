pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// A cloud playlist's stats: its likes (the like mark and count), or the private mark, then a
// thin divider and the track count.
Row {
    id: root

    required property contentItemFace face
    required property real likeIconSize

    spacing: Theme.contentCard.statsGap

    KitText {
        anchors.verticalCenter: parent.verticalCenter
        visible: root.face.isPrivate
        text: qsTrId("playlist_private")
        font: TextStyles.regular(Theme.contentCard.subtitleSize)
        color: CardTheme.subtitle
    }
    AppImage {
        objectName: "playlistLike"
        anchors.verticalCenter: parent.verticalCenter
        visible: !root.face.isPrivate
        width: root.likeIconSize
        height: root.likeIconSize
        path: root.face.liked ? "assets/images/png/home_like_ico_on.png"
                              : "assets/images/png/home_like_ico.png"
        tint: root.face.liked ? "transparent" : CardTheme.subtitle
    }
    KitText {
        objectName: "playlistLikeCount"
        anchors.verticalCenter: parent.verticalCenter
        visible: !root.face.isPrivate
        text: String(root.face.likeCount)
        font: TextStyles.regular(Theme.contentCard.subtitleSize)
        color: CardTheme.subtitle
    }
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 1
        height: Theme.contentCard.statsDividerHeight
        color: CardTheme.subtitle
    }
    KitText {
        objectName: "playlistTrackCount"
        anchors.verticalCenter: parent.verticalCenter
        text: qsTrId("total_cnt").arg(root.face.trackCount)
        font: TextStyles.regular(Theme.contentCard.subtitleSize)
        color: CardTheme.subtitle
    }
}
