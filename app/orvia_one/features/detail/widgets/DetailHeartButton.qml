pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Detail
import Ui.Kit

// The header's heart: the icon of the page's star, a tap the next star (with its toast).
// Absent when the page offers no heart.
OrviaTapArea {
    id: root

    required property DetailViewBase base
    required property DetailScreen screen

    objectName: "detailHeart"
    visible: root.base.heart === DetailViewBase.Heart
    implicitWidth: Theme.detailView.iconBox
    implicitHeight: Theme.detailView.iconBox
    accessibleName: qsTrId("player_favorite")
    onTap: root.screen.blocToTapHeart()

    AppImage {
        anchors.centerIn: parent
        width: Theme.detailView.heartSize
        height: Theme.detailView.heartSize
        path: AppImages.heartStar(root.base.favoriteStar)
    }
}
