pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// The body of a module section: the view of the section's layout, chosen by its state's body.
// Taps come out as ContentItems.
//
// Interface: `section` the section's ContentModuleSectionState; `services` the app's
// ContentSectionServices; `gutter` the section's gutter; `source` the page's service code;
// `memberId` for the cards (their hover actions are `services`'). itemTapped() carries the tapped
// ContentItem; moreRequested() a row's ContentItem, its position and the press's global
// position.
Item {
    id: root

    required property ContentModuleSectionState section
    required property ContentSectionServices services
    required property real gutter
    property string source: ""
    property string memberId: ""
    // The bodies in the order of ContentModuleSectionState.Body.
    readonly property list<Component> bodies: [cardRow, trackList, videoRow, featuredVideoRow,
        chips, shortcutGrid, genreGrid, playlistRow, historyBannerRow, about, credits,
        qobuzBanner, qobuzWideRow, fullWidthPlaylistRow, recommendPlaylistRow, qobuzTagGrid,
        albumList, homeBanner, kugouCategoryGrid, kugouPlaylistCards, kugouBanner,
        kugouPerfectionRow, kugouFreeListen, videoAlbumRow]

    signal itemTapped(var item)
    signal moreRequested(var item, int position, point globalPosition)

    implicitHeight: body.implicitHeight

    BoundLoader {
        id: body

        width: root.width
        active: !root.section.emptyMessageShown && !root.section.recentToggle
        // The recent toggle, the last body, has no component here: its section draws it.
        sourceComponent: root.bodies[root.section.bodyIndex] ?? null
    }

    Component {
        id: cardRow

        SectionCardRow {
            width: root.width
            section: root.section
            gutter: root.gutter
            cardHoverActions: root.services.cardHoverActions
            memberId: root.memberId
            onItemTapped: face => root.itemTapped(root.section.itemOf(face))
        }
    }

    Component {
        id: videoAlbumRow

        SectionVideoAlbumRow {
            width: root.width
            section: root.section
            gutter: root.gutter
            onItemTapped: face => root.itemTapped(root.section.itemOf(face))
        }
    }

    Component {
        id: trackList

        SectionTrackList {
            width: root.width
            section: root.section
            marks: root.services.rowMarks
            onItemTapped: face => root.itemTapped(root.section.itemOf(face))
            onMoreRequested: (face, position, globalPosition) => root.moreRequested(
                                 root.section.itemOf(face), position, globalPosition)
        }
    }

    Component {
        id: videoRow

        SectionVideoRow {
            width: root.width
            section: root.section
            gutter: root.gutter
            cardHoverActions: root.services.cardHoverActions
            onItemTapped: face => root.itemTapped(root.section.itemOf(face))
            onMoreRequested: (face, position, globalPosition) => root.moreRequested(
                                 root.section.itemOf(face), position, globalPosition)
        }
    }

    Component {
        id: featuredVideoRow

        SectionFeaturedVideoRow {
            width: root.width
            section: root.section
            gutter: root.gutter
            onItemTapped: face => root.itemTapped(root.section.itemOf(face))
        }
    }

    Component {
        id: chips

        SectionChipsRow {
            width: root.width
            items: root.section.items
            rows: root.section.chipRows
            onItemTapped: face => root.itemTapped(root.section.itemOf(face))
        }
    }

    Component {
        id: shortcutGrid

        SectionShortcutGrid {
            width: root.width
            section: root.section
            tablet: root.services.tablet
            onItemTapped: face => root.itemTapped(root.section.itemOf(face))
        }
    }

    Component {
        id: genreGrid

        ClassicGenreGrid {
            width: root.width
            items: root.section.items
            tablet: root.services.tablet
            onItemTapped: face => root.itemTapped(root.section.itemOf(face))
        }
    }

    Component {
        id: playlistRow

        SectionPlaylistRow {
            width: root.width
            section: root.section
            gutter: root.gutter
            cardHoverActions: root.services.cardHoverActions
            memberId: root.memberId
            onItemTapped: face => root.itemTapped(root.section.itemOf(face))
        }
    }

    Component {
        id: historyBannerRow

        SectionHistoryBannerRow {
            width: root.width
            section: root.section
            gutter: root.gutter
            onItemTapped: face => root.itemTapped(root.section.itemOf(face))
        }
    }

    Component {
        id: about

        AboutText {
            width: root.width
            text: root.section.aboutText
            source: root.source
            onLinkTapped: item => root.itemTapped(item)
        }
    }

    Component {
        id: credits

        SectionCreditsList {
            width: root.width
            credits: root.section.credits
            onItemTapped: face => root.itemTapped(root.section.itemOf(face))
        }
    }

    Component {
        id: qobuzBanner

        SectionQobuzBanner {
            width: root.width
            section: root.section
            tablet: root.services.tablet
            onItemTapped: face => root.itemTapped(root.section.itemOf(face))
        }
    }

    Component {
        id: qobuzWideRow

        SectionQobuzWideRow {
            width: root.width
            section: root.section
            gutter: root.gutter
            onItemTapped: face => root.itemTapped(root.section.itemOf(face))
        }
    }

    Component {
        id: fullWidthPlaylistRow

        SectionFullWidthPlaylistRow {
            width: root.width
            section: root.section
            gutter: root.gutter
            cardHoverActions: root.services.cardHoverActions
            onItemTapped: face => root.itemTapped(root.section.itemOf(face))
        }
    }

    Component {
        id: recommendPlaylistRow

        SectionRecommendPlaylistRow {
            width: root.width
            section: root.section
            gutter: root.gutter
            cardHoverActions: root.services.cardHoverActions
            onItemTapped: face => root.itemTapped(root.section.itemOf(face))
        }
    }

    Component {
        id: qobuzTagGrid

        QobuzTagGrid {
            width: root.width
            items: root.section.items
            tablet: root.services.tablet
            onItemTapped: face => root.itemTapped(root.section.itemOf(face))
        }
    }

    Component {
        id: albumList

        SectionAlbumList {
            width: root.width
            section: root.section
            onItemTapped: face => root.itemTapped(root.section.itemOf(face))
        }
    }

    Component {
        id: homeBanner

        SectionHomeBanner {
            width: root.width
            section: root.section
            onBannerTapped: position => root.services.openBannerLink(
                              root.section.itemAt(position))
        }
    }

    Component {
        id: kugouCategoryGrid

        KugouCategoryGrid {
            width: root.width
            section: root.section
            gridColumns: root.services.gridColumns
            onItemTapped: face => root.itemTapped(root.section.itemOf(face))
        }
    }

    Component {
        id: kugouPlaylistCards

        KugouPlaylistCardList {
            width: root.width
            section: root.section
            onItemTapped: face => root.itemTapped(root.section.itemOf(face))
        }
    }

    Component {
        id: kugouBanner

        KugouBannerCarousel {
            width: root.width
            section: root.section
            onItemTapped: face => root.itemTapped(root.section.itemOf(face))
        }
    }

    Component {
        id: kugouPerfectionRow

        KugouPerfectionCarousel {
            width: root.width
            section: root.section
            gutter: root.gutter
            onItemTapped: face => root.itemTapped(root.section.itemOf(face))
        }
    }

    Component {
        id: kugouFreeListen

        Column {
            width: root.width

            Repeater {
                model: root.section.items

                KugouFreeListenCard {
                    id: card

                    width: root.width
                    onTapped: root.itemTapped(root.section.itemOf(card.face))
                    onPlayTapped: root.itemTapped(root.section.freeListenPlayItem())
                }
            }
        }
    }
}
