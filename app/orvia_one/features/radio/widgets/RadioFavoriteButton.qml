pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The favourite mark of a radio row or card, a tap target of its own.
OrviaInkWell {
    id: root

    required property bool favorite

    objectName: "radioFavoriteButton"
    width: Theme.radio.favoriteIconSize + 2 * Theme.radio.favoriteInset
    height: width
    circular: true
    accessibleName: qsTrId("radio_tab_favorite")

    AppImage {
        anchors.centerIn: parent
        width: Theme.radio.favoriteIconSize
        height: Theme.radio.favoriteIconSize
        path: root.favorite ? "assets/images/png/radio_fav_on.png"
                            : "assets/images/png/radio_fav_off.png"
    }
}
