pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// A row of content cards that scrolls sideways (the album row, the artist row), or the
// "list_empty" message when it has none. tapped(row) names the row of `model`. With
// `cardHoverActions`, a card shows the content cards' hover overlay while the pointer is over it.
Item {
    id: root

    required property ContentItemListModel model
    property real gutter: 0
    property CardHoverActions cardHoverActions: null

    signal tapped(int row)

    implicitHeight: Theme.music.homeRowHeight

    ListView {
        id: cards

        objectName: "cardRow"
        anchors.fill: parent
        visible: root.model.count > 0
        orientation: ListView.Horizontal
        spacing: OrviaCardMetrics.cardGap
        leftMargin: root.gutter
        rightMargin: root.gutter
        boundsBehavior: Flickable.StopAtBounds
        model: root.model

        delegate: ContentItemCard {
            id: card

            required property int index

            size: OrviaCardMetrics.cardWidth
            showSubtitle: true
            hoverActions: true
            cardHoverActions: root.cardHoverActions
            onTapped: root.tapped(card.index)
        }
    }

    EmptyStateMessage {
        anchors.fill: parent
        visible: root.model.count === 0
        message: qsTrId("list_empty")
    }
}
