pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One favourite row: the channel's name on one line, then its favourite mark, a tap target of
// its own. A tap anywhere else on the row raises tapped().
OrviaInkWell {
    id: root

    required property string name
    required property bool favorite

    signal tapped()
    signal favoriteTapped()

    objectName: "radioChannelTile"
    implicitHeight: Theme.radio.rowHeight
    accessibleName: root.name
    onTap: root.tapped()

    KitText {
        anchors.left: parent.left
        anchors.leftMargin: Theme.radio.rowPadding
        anchors.right: favoriteButton.left
        anchors.verticalCenter: parent.verticalCenter
        text: root.name
        font: TextStyles.regular(Theme.radio.nameSize)
    }

    RadioFavoriteButton {
        id: favoriteButton

        anchors.right: parent.right
        anchors.rightMargin: Theme.radio.rowPadding - Theme.radio.favoriteInset
        anchors.verticalCenter: parent.verticalCenter
        favorite: root.favorite
        onTap: root.favoriteTapped()
    }
}
