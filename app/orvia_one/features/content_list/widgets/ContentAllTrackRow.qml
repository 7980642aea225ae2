pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentList

// One row of a list's tracks, by the body's mode: a track that plays on a tap (with its
// number within its disc on a multi-disc album), a track with a delete button (favourites
// deleted one by one), or a row whose tap selects it, its cover outlined and ticked when
// selected. A row not loaded yet draws a skeleton.
Item {
    id: root

    required property ContentAllScreenHost host
    required property contentItemFace face
    required property bool selected
    required property bool placeholder
    required property int index
    property int mode: ContentAllScreenHost.Normal
    property bool last: false

    implicitHeight: Theme.contentList.trackRowHeight + (root.last ? Theme.contentList.lastItemPadding : 0)

    // The skeleton only for a row not loaded yet, and the selection outline only for a selected
    // row: a page of rows builds neither. (Repeaters of one or none, as Qt 6.4's Loader cannot
    // make a bound file's inline item.)
    Repeater {
        model: root.placeholder ? 1 : 0

        Row {
            x: Theme.grid.sideInset
            height: Theme.contentList.trackRowHeight
            spacing: Theme.skeleton.listLeadingGap

            SkeletonBox {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.skeleton.listLeadingSize
                height: Theme.skeleton.listLeadingSize
            }
            SkeletonBox {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.skeleton.listSubtitleWidth
                height: Theme.skeleton.listTitleHeight
            }
        }
    }

    ContentTrackTile {
        objectName: "contentAllTrack"
        visible: !root.placeholder
        width: parent.width
        height: Theme.contentList.trackRowHeight
        face: root.face
        marks: root.host.marks
        deleteMode: root.mode === ContentAllScreenHost.InstantDelete
        showMore: root.mode !== ContentAllScreenHost.Select
        trackNumber: root.mode === ContentAllScreenHost.Normal ? root.host.view.trackNumberAt(root.index) : -1
        horizontalPadding: Theme.grid.sideInset
        onTapped: root.host.blocToTapItem(root.mode, root.face)
        onDeleteRequested: root.host.blocToDeleteFavorite(root.face)
        onMoreRequested: globalPosition => root.host.blocToShowMore(root.face, globalPosition)
    }

    // A selection takes every tap of the row, a track the streamer cannot play included.
    OrviaGestureDetector {
        objectName: "contentAllTrackSelect"
        visible: root.mode === ContentAllScreenHost.Select && !root.placeholder
        width: parent.width
        height: Theme.contentList.trackRowHeight
        behavior: OrviaGestureDetector.Opaque
        onTap: root.host.blocToTapItem(root.mode, root.face)
    }

    Repeater {
        model: root.mode === ContentAllScreenHost.Select && root.selected ? 1 : 0

        Rectangle {
            objectName: "contentAllSelection"
            x: Theme.grid.sideInset
            y: Theme.contentList.rowSelectionTop
            width: Theme.contentList.rowSelectionSize
            height: Theme.contentList.rowSelectionSize
            radius: Theme.contentList.rowSelectionRadius
            color: "transparent"
            border.width: Theme.contentList.selectionOutline
            border.color: Theme.brand
            enabled: false

            ContentAllSelectedBadge {
                anchors.centerIn: parent
                size: Theme.contentList.rowBadgeSize
            }
        }
    }
}
