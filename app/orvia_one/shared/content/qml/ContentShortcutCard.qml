pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// An item as a compact shortcut of the module section's shortcut grid (round for artists).
//
// Interface: `face` is the model row's ContentItemFace. tapped() opens the item.
Item {
    id: root

    required property contentItemFace face

    signal tapped()

    implicitHeight: card.implicitHeight

    ShortcutCard {
        id: card

        objectName: "contentShortcutCard"
        anchors.fill: parent
        imageUrl: root.face.imageUrl
        title: root.face.title
        subtitle: root.face.subtitle
        circular: root.face.isArtist
        placeholderAsset: root.face.placeholder
        onTapped: root.tapped()
    }
}
