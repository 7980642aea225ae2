pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// The favourite heart of the playing track: the icon of its star as a 30 × 30 icon button.
// No room while there is no heart or its star has not loaded.
OrviaIconButton {
    id: root

    property FavoriteHeartControl heart: null

    objectName: "playerFavoriteHeart"
    visible: root.heart !== null && root.heart.loaded
    iconPath: root.heart ? root.heart.icon : ""
    accessibleName: qsTrId("player_favorite")
    iconSize: 30
    padding: 0
    onTap: root.heart.tap()
}
