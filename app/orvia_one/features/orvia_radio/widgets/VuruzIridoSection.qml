pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.OrviaRadio

// One home section: the title and "view_all", then "list_empty" for an empty list, else the
// wide row (100-high cards) or the square row (230-wide cards) of its channels. A card raises
// played(i) for its position and favoriteToggled(i) from its star; "view_all" raises
// viewAllTapped().
Column {
    id: root

    required property string sectionKey
    required property string title
    required property bool wide
    required property VuruzIridoChannelListModel channels
    // The desktop carousel gutter of the page's place; 0: none.
    property real gutter: 0
    // Without a gutter the rows stand as far in from both edges as the title's words.
    readonly property real rowInset: root.gutter > 0 ? 0 : Theme.vuruzIrido.sectionHeaderInset
    // Whether an empty list shows "list_empty".
    property bool showEmpty: true

    signal played(int position)
    signal favoriteToggled(int position)
    signal viewAllTapped()

    objectName: "vuruzIridoSection_" + root.sectionKey
    spacing: Theme.vuruzIrido.gap

    component WideCard: OrviaTapArea {
        id: card

        required property int index
        required property string title
        required property string imageUrl
        required property string favoriteIcon
        required property string onAirIcon
        required property string tagLine
        required property string qualityLine
        required property string defaultArtwork

        objectName: "vuruzIridoWideCard"
        width: Theme.vuruzIrido.wideCardWidth
        height: Theme.vuruzIrido.wideCardHeight
        accessibleName: card.title
        onTap: root.played(card.index)

        Rectangle {
            anchors.fill: parent
            radius: Theme.vuruzIrido.cardRadius
            color: Theme.dialogSurface
        }

        VuruzIridoThumb {
            id: thumb

            size: Theme.vuruzIrido.wideCardHeight
            cornerRadius: Theme.vuruzIrido.cardRadius
            leftCornersOnly: true
            imageUrl: card.imageUrl
            defaultArtwork: card.defaultArtwork
            onAirIcon: card.onAirIcon
        }

        Column {
            anchors.left: thumb.right
            anchors.leftMargin: Theme.vuruzIrido.gap
            anchors.right: star.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.vuruzIrido.lineGap

            KitText {
                width: parent.width
                text: card.title
                textFormat: Text.PlainText
                font: TextStyles.semiBold(15)
                elide: Text.ElideRight
                maximumLineCount: 1
            }

            KitText {
                width: parent.width
                visible: card.tagLine !== ""
                text: card.tagLine
                textFormat: Text.PlainText
                font: TextStyles.regular(12)
                color: Theme.textSecondary
                elide: Text.ElideRight
            }

            KitText {
                width: parent.width
                visible: card.qualityLine !== ""
                text: card.qualityLine
                textFormat: Text.PlainText
                font: TextStyles.regular(12)
                color: Theme.textSecondary
                elide: Text.ElideRight
            }
        }

        VuruzIridoFavorite {
            id: star

            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Theme.vuruzIrido.wideStarMargin
            icon: card.favoriteIcon
            onTap: root.favoriteToggled(card.index)
        }
    }

    VuruzIridoSectionHeader {
        width: root.width
        title: root.title
        gutter: root.gutter
        onViewAllTapped: root.viewAllTapped()
    }

    Item {
        objectName: "vuruzIridoSectionEmpty"
        width: root.width
        height: Theme.vuruzIrido.emptySectionHeight
        visible: root.channels.count === 0 && root.showEmpty

        EmptyStateMessage {
            anchors.fill: parent
            message: qsTrId("list_empty")
        }
    }

    PcScrollRow {
        objectName: "vuruzIridoWideRow"
        x: root.rowInset
        width: root.width - 2 * root.rowInset
        visible: root.wide && root.channels.count > 0
        rowHeight: Theme.vuruzIrido.wideCardHeight
        mediaHeight: Theme.vuruzIrido.wideCardHeight
        itemWidth: Theme.vuruzIrido.wideCardWidth
        spacing: Theme.vuruzIrido.wideRowSpacing
        gutter: root.gutter
        innerPadding: root.gutter > 0 ? -1 : 0
        model: root.wide ? root.channels : null
        delegate: WideCard {}
    }

    PcScrollRow {
        objectName: "vuruzIridoSquareRow"
        x: root.rowInset
        width: root.width - 2 * root.rowInset
        visible: !root.wide && root.channels.count > 0
        rowHeight: Theme.vuruzIrido.squareRowHeight
        mediaHeight: Theme.vuruzIrido.squareCardWidth
        itemWidth: Theme.vuruzIrido.squareCardWidth
        spacing: Theme.vuruzIrido.squareRowSpacing
        gutter: root.gutter
        innerPadding: root.gutter > 0 ? -1 : 0
        model: root.wide ? null : root.channels
        delegate: VuruzIridoSquareCard {
            onPlayed: root.played(index)
            onFavoriteTapped: root.favoriteToggled(index)
        }
    }
}
