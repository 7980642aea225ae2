pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.NowPlaying
import Orvia.Shared
import Ui.Kit

// The related panel of the playing track: a service's related sections, or the now-playing
// card (PlayingNowItemCard, or `nowItemCard`), or the premium picture, or nothing, as the
// play type asks.
// Until a service's first sections arrive the card stands in for them, still: no spinner.
// Taps and full lists go to the panel's holder.
Item {
    id: root

    required property PlayingRelatedPanels panels
    required property string playType
    // What plays, for the card shown where there are no sections.
    property playingNowItem nowItem
    // Draws that card instead of the panel's own PlayingNowItemCard; the card fills the panel.
    property Component nowItemCard: ownNowItemCard
    readonly property PlayingRelatedPanel panel: holder
    // The sections' list, whose scrolling the narrow tab's paging follows.
    readonly property Flickable list: sectionList

    objectName: "playingRelatedPanel"

    PlayingRelatedPanel {
        id: holder

        panels: root.panels
        playType: root.playType
    }

    Component {
        id: ownNowItemCard

        PlayingNowItemCard {
            anchors.fill: parent
            item: root.nowItem
        }
    }

    // The now-playing card while the panel shows it (a Repeater where a Loader would refuse a
    // bound file's component in Qt 6.4); `active` says whether it is made.
    Item {
        id: nowItemSlot

        readonly property bool active: holder.view === "card"
                                       || (holder.view === "sections" && holder.showsCard)

        objectName: "relatedNowItemCard"
        anchors.fill: parent

        Repeater {
            model: nowItemSlot.active && root.nowItemCard !== null ? 1 : 0
            delegate: root.nowItemCard
        }
    }

    // Made only while the panel shows it: the picture is large, and most play types never do.
    BoundLoader {
        objectName: "relatedPremium"
        active: holder.view === "premium"
        anchors.horizontalCenter: parent.horizontalCenter
        y: PlayingRelatedStyle.premiumMargin
        width: holder.premiumSide(root.width, root.height) - 2 * PlayingRelatedStyle.premiumMargin
        height: width

        // Square-cornered on the software renderer, which draws no mask (RoundedClip).
        sourceComponent: RoundedClip {
            radius: PlayingRelatedStyle.premiumRadius

            AppImage {
                objectName: "relatedPremiumPicture"
                anchors.fill: parent
                path: "assets/images/png/sp_current_play.jpg"
                fit: Image.PreserveAspectCrop
            }
        }
    }

    FastScrollable {
        anchors.fill: parent
        visible: holder.view === "sections" && holder.sections.count > 0
        flickable: sectionList

        ListView {
            id: sectionList

            objectName: "relatedSections"
            anchors.fill: parent
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            bottomMargin: PlayingRelatedStyle.bottomGap
            model: holder.sections

            delegate: ContentModuleSection {
                required property int position

                objectName: "relatedSection" + position
                width: sectionList.width
                services: root.panels.sectionServices
                gutter: OrviaCardMetrics.contentGapOf(root.Window.width)
                showHeader: true
                viewAllWithoutLink: true
                hasViewAll: holder.hasViewAll(position)
                source: holder.sectionSource
                onItemTapped: item => holder.blocToTapItem(position, item)
                onViewAllRequested: holder.blocToViewAll(position)
            }
        }
    }
}
