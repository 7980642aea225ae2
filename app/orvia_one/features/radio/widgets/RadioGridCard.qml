pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A channel card of the country and own-channel grids, its favourite mark in the bottom right
// corner as a tap target of its own. A tap anywhere else raises tapped().
OrviaInkWell {
    id: root

    required property string name
    required property string thumbnailUrl
    required property string defaultArtwork
    required property bool favorite

    signal tapped()
    signal favoriteTapped()

    borderRadius: Theme.radio.cardRadius
    accessibleName: root.name
    onTap: root.tapped()

    RadioCardFace {
        anchors.fill: parent
        name: root.name
        thumbnailUrl: root.thumbnailUrl
        defaultArtwork: root.defaultArtwork
    }

    RadioFavoriteButton {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        favorite: root.favorite
        onTap: root.favoriteTapped()
    }
}
