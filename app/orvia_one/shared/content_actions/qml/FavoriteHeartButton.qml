pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// The favourite heart beside an item in a list, card, action sheet or detail header: the icon
// of its star, 30 × 30, centred in a 44 × 35 area that takes the tap over its whole surface.
// No room while the star has not loaded.
OrviaGestureDetector {
    id: root

    // Null once a loader's switch let go of it, until the loader deletes this button.
    required property FavoriteHeartControl heart

    objectName: "favoriteHeart"
    visible: root.heart?.loaded ?? false
    implicitWidth: root.heart?.loaded ? Theme.screens.heartAreaWidth : 0
    implicitHeight: root.heart?.loaded ? Theme.screens.heartAreaHeight : 0
    behavior: OrviaGestureDetector.Opaque
    mouseCursor: Theme.buttonCursor
    onTap: root.heart.tap()

    AppImage {
        anchors.centerIn: parent
        width: Theme.screens.heartIconSize
        height: Theme.screens.heartIconSize
        path: root.heart?.icon ?? ""
    }
}
