pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Shared
import Ui.Kit

// One member of the user picks: the picture and name (one tap target that opens the member's
// profile) above a row of the member's playlist cards, each opening its playlist.
Column {
    id: root

    required property real memberId
    required property string name
    required property string profileImage
    required property ContentItemListModel playlists
    property CardHoverActions cardHoverActions: null
    property real gutter: 0

    signal profileTapped(real memberId)
    signal playlistTapped(contentItemFace face)

    spacing: Theme.home.groupGap

    Item {
        objectName: "userPickHeader"
        width: root.width
        height: Theme.home.groupHeaderHeight

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: root.gutter
            anchors.rightMargin: root.gutter
            spacing: Theme.home.rowGap

            FriendAvatar {
                imageUrl: root.profileImage
                size: Theme.home.groupAvatarSize
                tappable: false
            }

            KitText {
                Layout.fillWidth: true
                text: root.name
                font: TextStyles.semiBold(Theme.home.groupNameSize)
            }
        }

        OrviaTapArea {
            anchors.fill: parent
            accessibleName: root.name
            onTap: root.profileTapped(root.memberId)
        }
    }

    PcScrollRow {
        width: root.width
        rowHeight: Theme.home.cardRowHeight
        mediaHeight: Theme.home.cardWidth
        itemWidth: Theme.home.cardWidth
        spacing: Theme.home.cardGap
        gutter: root.gutter
        model: root.playlists
        delegate: ContentItemCard {
            id: card

            objectName: "userPickCard"
            size: Theme.home.cardWidth
            showPlaylistStats: true
            hoverActions: root.cardHoverActions !== null
            cardHoverActions: root.cardHoverActions
            onTapped: root.playlistTapped(card.face)
        }
    }
}
