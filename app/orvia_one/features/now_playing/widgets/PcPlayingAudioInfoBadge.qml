pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying

// The desktop badge above the title: the source mark, the hi-res mark, the quality line, the
// MQA mark and the extra text, centred and wrapping. Nothing while it has nothing to show.
Flow {
    id: root

    required property PlayingTrackView view

    objectName: "pcAudioInfoBadge"
    visible: root.view.desktopBadgeShown
    spacing: Theme.player.desktopBadgeGap
    layoutDirection: Qt.LeftToRight

    AppImage {
        width: Theme.player.sourceMarkSize
        height: Theme.player.sourceMarkSize
        visible: root.view.badgeIcon !== ""
        path: root.view.badgeIcon
        tint: root.view.badgeTinted ? "white" : "transparent"
    }

    AppImage {
        width: Theme.player.hiResMarkWidth
        height: Theme.player.hiResMarkHeight
        visible: root.view.hires
        path: "assets/images/png/hires_ico1.png"
    }

    KitText {
        objectName: "pcBadgeQuality"
        visible: text !== ""
        text: root.view.qualityLine
        font: TextStyles.regular(12)
        color: Theme.textSecondary
    }

    AppImage {
        width: Theme.player.mqaMarkWidth
        height: Theme.player.mqaMarkHeight
        visible: root.view.mqaMark !== ""
        path: root.view.mqaMark
    }

    KitText {
        visible: text !== ""
        text: root.view.extraText
        font: TextStyles.regular(12)
        color: Theme.textSecondary
    }
}
