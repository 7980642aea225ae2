pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentList

// One cell of a list's video grid, by the body's mode: a video that plays on a tap, one with a
// delete button, or one whose tap selects it, its thumbnail outlined and ticked when selected.
// A row not loaded yet draws a skeleton.
Item {
    id: root

    required property ContentAllScreenHost host
    required property contentItemFace face
    required property bool selected
    required property bool placeholder
    required property real cardWidth
    property int mode: ContentAllScreenHost.Normal

    implicitWidth: root.cardWidth
    implicitHeight: root.cardWidth * 9 / 16 + Theme.contentList.videoTextExtent

    SkeletonBox {
        visible: root.placeholder
        width: root.cardWidth
        height: root.cardWidth * 9 / 16
    }

    ContentVideoGridCard {
        objectName: "contentAllVideo"
        visible: !root.placeholder
        face: root.face
        cardWidth: root.cardWidth
        largeBadge: true
        deleteMode: root.mode === ContentAllScreenHost.InstantDelete
        showMore: root.mode !== ContentAllScreenHost.Select
        onTapped: root.host.blocToTapItem(root.mode, root.face)
        onDeleteRequested: root.host.blocToDeleteFavorite(root.face)
        onMoreRequested: globalPosition => root.host.blocToShowMore(root.face, globalPosition)
    }

    Rectangle {
        objectName: "contentAllSelection"
        visible: root.mode === ContentAllScreenHost.Select && root.selected
        width: root.cardWidth
        height: root.cardWidth * 9 / 16
        radius: Theme.contentList.selectionRadius
        color: "transparent"
        border.width: Theme.contentList.selectionOutline
        border.color: Theme.brand
        enabled: false

        ContentAllSelectedBadge {
            x: Theme.contentList.badgeInset
            y: Theme.contentList.badgeInset
            size: Theme.contentList.badgeSize
        }
    }
}
