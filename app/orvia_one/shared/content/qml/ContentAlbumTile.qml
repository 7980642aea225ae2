pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// An album as a list row (the module section's album list): cover, title, subtitle, the source
// badge (Kugou's play badge for its albums) and Kugou quality badge, and the hi-res mark at the
// row's end (never for Kugou).
//
// Interface: `face` is the model row's ContentItemFace. tapped() opens the album.
Item {
    id: root

    required property contentItemFace face

    signal tapped()

    implicitHeight: tile.implicitHeight

    PcTrackTile {
        id: tile

        objectName: "contentAlbumTile"
        anchors.fill: parent
        imageUrl: root.face.imageUrl
        tappable: true
        placeholderAsset: root.face.placeholder
        subtitle: root.face.subtitle
        title: root.face.title
        badgeAsset: root.face.trackBadge
        titleBadgeAsset: root.face.kugouQualityBadge
        trailing: root.face.albumTileHiresAsset.length > 0 ? hires : null
        onTapped: root.tapped()
    }

    Component {
        id: hires

        AppImage {
            objectName: "albumTileHires"
            width: Theme.contentCard.albumTileHiresSize
            height: Theme.contentCard.albumTileHiresSize
            path: root.face.albumTileHiresAsset
        }
    }
}
