pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// The chip row above a filtered list; any tap opens the filter popover where it was tapped.
// Nothing shows while the filter has no choices.
Item {
    id: root

    required property GenreFilterBloc bloc
    required property string allLabel
    required property string title
    required property string resetLabel
    property string confirmLabel: qsTrId("confirm")
    property list<var> sortOptions
    property string currentSort: ""
    property string currentSortLabel: ""
    property string sortSectionTitle: ""
    // When not empty, the title above the choice grid in place of `title`.
    property string filterSectionTitle: ""
    property int columns: 3
    // The desktop content gutter of the list's place (pcCarouselGutter).
    property real gutter: 0
    property GenreFilterPopover popover: null

    signal sortChanged(string value)

    implicitHeight: root.bloc.hasGenres ? chips.implicitHeight : 0
    visible: root.bloc.hasGenres

    FilterChipBar {
        id: chips

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: root.gutter
        anchors.rightMargin: root.gutter
        barHeight: Theme.genreFilter.barHeight
        labels: root.bloc.chipsOf(root.bloc.selectedLabels, root.allLabel, root.sortOptions.length > 0 ? root.currentSortLabel : "")
        onTapped: position => root.popover = root.bloc.createPopover(root, barrier.parent.mapFromGlobal(position), Qt.size(barrier.parent.width, barrier.parent.height), root.allLabel, root.sortOptions, root.currentSort)
    }

    // Over the whole window: a clear barrier that closes the popover, and the popover's card.
    // In the zoomed content when there is one, so the card is placed and scaled as the
    // content is.
    MouseArea {
        id: barrier

        objectName: "genreFilterBarrier"
        parent: root.ContentScale.layer
        anchors.fill: parent
        visible: root.popover !== null && root.popover.shown
        // For the pointer only: the keyboard and a screen reader close with the card's buttons.
        Accessible.ignored: true
        onClicked: root.popover.dismiss()

        Rectangle {
            x: root.popover ? root.popover.position.x : 0
            y: root.popover ? root.popover.position.y : 0
            width: Theme.genreFilter.popoverWidth
            height: view.implicitHeight
            radius: Theme.genreFilter.popoverRadius
            color: Theme.dialogSurface

            // Clicks on the card stay on the card.
            MouseArea {
                anchors.fill: parent
            }

            GenreFilterPopoverView {
                id: view

                anchors.fill: parent
                popover: root.popover
                title: root.filterSectionTitle !== "" ? root.filterSectionTitle : root.title
                resetLabel: root.resetLabel
                confirmLabel: root.confirmLabel
                sortSectionTitle: root.sortSectionTitle
                columns: root.columns
                onConfirmed: root.sortChanged(root.popover.confirm())
                onCancelled: root.popover.dismiss()
            }
        }
    }
}
