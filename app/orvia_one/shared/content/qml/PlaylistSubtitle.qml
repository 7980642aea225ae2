pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The line under a playlist card's title: a service playlist's artists, owner or service name;
// a cloud playlist's owner ("By " before it with `byPrefix`) or, with `showStats` or when it is
// the member's own, its stats row (likes, or the private mark, and the track count). Takes no
// room when the playlist has no line. `face` is the card's ContentItemFace; `memberId` the
// signed-in member's id.
Item {
    id: root

    required property contentItemFace face
    property bool showStats: false
    property bool byPrefix: false
    property real likeIconSize: Theme.contentCard.likeIconSize
    property string memberId: ""
    readonly property playlistSubtitleLine line: ContentCardRules.playlistLine(root.face,
        root.showStats, root.byPrefix, root.memberId)

    implicitHeight: root.line.showsText ? lineText.implicitHeight
                                        : root.line.showsStats ? stats.implicitHeight : 0

    KitText {
        id: lineText

        objectName: "playlistLineText"
        width: parent.width
        visible: root.line.showsText
        text: root.line.text
        font: TextStyles.regular(Theme.contentCard.subtitleSize)
        color: CardTheme.subtitle
    }

    PlaylistStatsRow {
        id: stats

        objectName: "playlistStats"
        visible: root.line.showsStats
        face: root.face
        likeIconSize: root.likeIconSize
        // Scaled down, never up, when the card is narrower than the row.
        scale: Math.min(1, root.width / Math.max(1, implicitWidth))
        transformOrigin: Item.Left
    }
}
