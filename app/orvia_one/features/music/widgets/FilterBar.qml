pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Music

// The album filter's chip bar: the labels of the chosen sort and quality filters (the quality
// ones alone without `showSort`). A tap opens the filter popover where it was tapped; a
// confirmed filter goes to the holder, cancel and a click outside change nothing.
Item {
    id: root

    required property MusicFilterBloc filterBloc
    property bool showSort: true
    // The desktop content gutter of the bar's place (pcCarouselGutter).
    property real gutter: 0
    property PcMusicAlbumFilterPopover popover: null

    implicitHeight: chips.implicitHeight

    FilterChipBar {
        id: chips

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: root.gutter
        anchors.rightMargin: root.gutter
        barHeight: Theme.music.chipHeight
        labels: root.filterBloc.chipLabels(root.filterBloc.filter, root.showSort, qsTrId("music_file_all_type"))
        onTapped: position => root.popover = root.filterBloc.createPopover(root, barrier.parent.mapFromGlobal(position), Qt.size(barrier.parent.width, barrier.parent.height), root.showSort)
    }

    // Over the whole window: a clear barrier that closes the popover, and the popover's card,
    // in the zoomed content when there is one so the card is placed and scaled as it is.
    MouseArea {
        id: barrier

        objectName: "albumFilterBarrier"
        parent: root.ContentScale.layer
        anchors.fill: parent
        visible: root.popover !== null && root.popover.shown
        // For the pointer only: the keyboard and a screen reader close with the card's buttons.
        Accessible.ignored: true
        onClicked: root.popover.dismiss()

        Rectangle {
            objectName: "albumFilterCard"
            x: root.popover ? root.popover.position.x : 0
            y: root.popover ? root.popover.position.y : 0
            width: Theme.genreFilter.popoverWidth
            height: view.implicitHeight
            radius: Theme.genreFilter.popoverRadius
            color: Theme.dialogSurface
            // A shader effect: the software renderer would draw nothing in its place.
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            layer.effect: DeferredEffect {
                effect: "DropShadow"
                settings: ({ radius: Theme.music.popoverShadow, color: CardTheme.discShadow })
            }

            // Clicks on the card stay on the card.
            MouseArea {
                anchors.fill: parent
            }

            PcMusicAlbumFilterPopoverView {
                id: view

                anchors.fill: parent
                popover: root.popover
                onConfirmed: root.filterBloc.blocToChangeFilter(root.popover.confirm())
                onCancelled: root.popover.dismiss()
            }
        }
    }
}
