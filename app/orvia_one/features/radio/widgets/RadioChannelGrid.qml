pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The channels as a grid of cards in list order. Card i raises played(i) when tapped and
// favoriteToggled(i) from its favourite mark.
RadioCardGrid {
    id: root

    signal played(int position)
    signal favoriteToggled(int position)

    delegate: Item {
        id: cell

        required property int index
        required property string name
        required property string thumbnailUrl
        required property string defaultArtwork
        required property bool favorite

        width: GridView.view.cellWidth
        height: GridView.view.cellHeight

        RadioGridCard {
            anchors.fill: parent
            anchors.margins: root.cardInset
            name: cell.name
            thumbnailUrl: cell.thumbnailUrl
            defaultArtwork: cell.defaultArtwork
            favorite: cell.favorite
            onTapped: root.played(cell.index)
            onFavoriteTapped: root.favoriteToggled(cell.index)
        }
    }
}
