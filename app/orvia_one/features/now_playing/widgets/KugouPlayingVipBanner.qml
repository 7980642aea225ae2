pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying

// The Kugou membership strip along the bottom of the artwork; a tap anywhere on it opens the
// membership payment page.
OrviaGestureDetector {
    id: root

    required property KugouPlayingVipBannerController banner

    objectName: "kugouPlayingVipBanner"
    visible: root.banner.shown
    implicitHeight: PlayingRelatedStyle.kugouBannerHeight
    behavior: OrviaGestureDetector.Opaque
    onTap: root.banner.tap()

    AppImage {
        objectName: "kugouPlayingVipImage"
        anchors.centerIn: parent
        width: PlayingRelatedStyle.kugouBannerImageWidth
        height: PlayingRelatedStyle.kugouBannerImageHeight
        path: root.banner.image
    }
}
