pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentList

// One cell of a list's card grid, by the body's mode: a card that opens its item (with the
// content cards' hover overlay over its cover while the pointer is there), a card with a
// delete button (favourites deleted one by one; no tap; the overlay still offered), or a card
// whose tap selects it, outlined and ticked when selected. A row not loaded yet draws a skeleton.
Item {
    id: root

    required property ContentAllScreenHost host
    required property contentItemFace face
    required property var item
    required property bool selected
    required property bool placeholder
    required property real size
    property int mode: ContentAllScreenHost.Normal
    property bool showPlaylistStats: false

    implicitWidth: root.size
    implicitHeight: root.size + Theme.contentList.cardTextExtent

    Column {
        visible: root.placeholder
        spacing: Theme.skeleton.gridTitleGap

        SkeletonBox {
            width: root.size
            height: root.size
        }
        SkeletonBox {
            width: root.size
            height: Theme.skeleton.gridTitleHeight
        }
        SkeletonBox {
            width: Theme.skeleton.gridSubtitleWidth
            height: Theme.skeleton.gridSubtitleHeight
        }
    }

    ContentItemCard {
        objectName: "contentAllCard"
        visible: !root.placeholder
        face: root.face
        size: root.size
        showSubtitle: true
        showPlaylistStats: root.mode !== ContentAllScreenHost.Select && root.showPlaylistStats
        deleteMode: root.mode === ContentAllScreenHost.InstantDelete
        hoverActions: root.mode !== ContentAllScreenHost.Select
        cardHoverActions: root.host.cardHoverActions
        onTapped: root.host.blocToTapItem(root.mode, root.item)
        onDeleteRequested: root.host.blocToDeleteFavorite(root.item)
    }

    Rectangle {
        objectName: "contentAllSelection"
        visible: root.mode === ContentAllScreenHost.Select && root.selected
        width: root.size
        height: root.size
        radius: root.face.isArtist ? root.size / 2 : Theme.contentList.selectionRadius
        color: "transparent"
        border.width: Theme.contentList.selectionOutline
        border.color: Theme.brand
        enabled: false

        ContentAllSelectedBadge {
            x: root.face.isArtist ? (root.size - width) / 2 : Theme.contentList.badgeInset
            y: root.face.isArtist ? (root.size - height) / 2 : Theme.contentList.badgeInset
            size: Theme.contentList.badgeSize
        }
    }
}
