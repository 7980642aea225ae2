pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentList

// One section of a list of several kinds and of the genre page: its header (the title and,
// when offered, the view-all link) over its items, a row of cards or, for tracks, the rows of
// the tracks it previews. Item taps and the view-all go to the owner. This file is the one
// place both screens draw a section; the module section of the feeds takes its place once it
// is built. With `cardHoverActions`, a card shows the content cards' hover overlay while the
// pointer is over it.
Column {
    id: root

    required property string title
    required property ContentItemListModel items
    required property bool trackList
    required property bool viewAllShown
    required property var module
    required property ContentRowMarks marks
    property CardHoverActions cardHoverActions: null

    signal itemTapped(contentItemFace face)
    signal viewAllRequested(var module)

    spacing: 0

    SectionHeader {
        objectName: "contentAllSectionHeader"
        width: parent.width
        title: root.title
        hasAction: root.viewAllShown
        // The header shows its action text whenever it has one.
        actionText: root.viewAllShown ? qsTrId("view_all") : ""
        onAction: root.viewAllRequested(root.module)
    }

    // The items from a Repeater of one (Qt 6.4's Loader refuses this file's bound components);
    // they take the column's width.
    Repeater {
        model: 1
        delegate: root.trackList ? tracks : cards
    }

    Component {
        id: tracks

        Column {
            width: parent ? parent.width : 0

            Repeater {
                model: root.items

                ContentTrackTile {
                    id: track

                    width: parent.width
                    height: Theme.contentList.trackRowHeight
                    marks: root.marks
                    showMore: true
                    horizontalPadding: Theme.grid.sideInset
                    onTapped: root.itemTapped(track.face)
                }
            }
        }
    }

    Component {
        id: cards

        ListView {
            objectName: "contentAllSectionRow"
            width: parent ? parent.width : 0
            height: Theme.contentList.sectionCardWidth + Theme.contentList.cardTextExtent
            orientation: ListView.Horizontal
            spacing: Theme.grid.columnGap
            leftMargin: Theme.grid.sideInset
            rightMargin: Theme.grid.sideInset
            clip: true
            model: root.items
            delegate: ContentItemCard {
                id: card

                size: Theme.contentList.sectionCardWidth
                showSubtitle: true
                hoverActions: true
                cardHoverActions: root.cardHoverActions
                onTapped: root.itemTapped(card.face)
            }
        }
    }
}
