pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// One cell of the album grid: the album's card, or a cover-sized placeholder while the album
// is not loaded yet. The album card of the content cards takes MediaCard's place here. With
// `cardHoverActions`, the cover shows the content cards' hover overlay while the pointer is
// over it; its dimmed layer opens the album.
Item {
    id: root

    required property int index
    required property string title
    required property string subtitle
    required property string imageUrl
    required property bool placeholder
    // The row's roles, read when asked: the face (the whole item with what the content cards
    // show of it) only by the hover overlay, so that a cell drawn while the grid scrolls makes
    // none.
    required property var model
    required property real size
    property CardHoverActions cardHoverActions: null

    signal tapped(int row)

    objectName: "albumCell"
    width: root.size
    height: card.implicitHeight

    MediaCard {
        id: card

        visible: !root.placeholder
        size: root.size
        title: root.title
        subtitle: root.subtitle
        imageUrl: root.imageUrl
        tappable: true
        hoverOverlay: root.cardHoverActions !== null ? hoverActions : null
        onTapped: root.tapped(root.index)
    }

    Component {
        id: hoverActions

        CardHoverActionsOverlay {
            anchors.fill: parent
            actions: root.cardHoverActions
            face: root.model.face
            openOnTap: ContentCardRules.hoverBackgroundTap(root.model.face, false)
            onOpenRequested: root.tapped(root.index)
        }
    }

    SkeletonBox {
        objectName: "albumPlaceholder"
        visible: root.placeholder
        width: root.size
        height: root.size
    }
}
