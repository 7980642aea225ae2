pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The Kugou playlists: one card per item, laid out in full (the page scrolls): the style-3
// card with its preview songs for a playlist of style 3, else the wide playlist card, as large
// as the section's other playlist cards get and set in by its badge's overhang, so that the
// badge standing out beyond its corner stays within the list.
//
// Interface: `state` is the section's ContentModuleSectionState. itemTapped() carries the
// tapped card's face.
Column {
    id: root

    required property ContentModuleSectionState section

    signal itemTapped(contentItemFace face)

    spacing: Theme.section.kugouListGap

    Repeater {
        model: root.section.items

        Item {
            id: slot

            required property contentItemFace face
            readonly property bool style3: root.section.kugouIsStyle3(slot.face)

            width: root.width
            height: slot.style3 ? style3Card.implicitHeight
                                : wideCard.y + wideCard.height

            KugouStyle3Card {
                id: style3Card

                objectName: "kugouStyle3"
                visible: slot.style3
                width: parent.width
                face: slot.face
                onTapped: root.itemTapped(slot.face)
            }

            FullWidthPlaylistCard {
                id: wideCard

                objectName: "kugouWide"
                visible: !slot.style3
                x: Theme.card.badgeOverhang
                y: Theme.card.badgeOverhang
                size: root.section.playlistCardSize(parent.width - Theme.card.badgeOverhang)
                imageUrl: slot.face.imageUrl
                title: slot.face.title
                ownerName: root.section.kugouOwnerOf(slot.face)
                sourceBadgeAsset: "assets/images/png/home_kugou.png"
                placeholderAsset: "assets/images/png/main_icon_kugou.png"
                bottomPadding: Theme.section.kugouWideTextBottom
                ownerGap: Theme.section.kugouWideOwnerGap
                onTapped: root.itemTapped(slot.face)
            }
        }
    }
}
