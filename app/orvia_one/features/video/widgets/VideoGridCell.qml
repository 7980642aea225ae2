pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// One cell of a video grid: a video album card in the album layout, else a content card with
// its subtitle and hover actions.
Item {
    id: root

    required property int index
    required property contentItemFace face
    required property bool albumLayout
    required property real cellWidth

    signal tapped(int row)

    width: root.cellWidth
    implicitHeight: root.albumLayout ? album.implicitHeight : card.implicitHeight

    ContentVideoAlbumCard {
        id: album

        visible: root.albumLayout
        face: root.face
        cardWidth: root.cellWidth
        onTapped: root.tapped(root.index)
    }

    ContentItemCard {
        id: card

        visible: !root.albumLayout
        face: root.face
        size: root.cellWidth
        showSubtitle: true
        hoverActions: true
        onTapped: root.tapped(root.index)
    }
}
