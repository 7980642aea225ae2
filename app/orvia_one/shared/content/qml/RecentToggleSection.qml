pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Shared
import Ui.Kit

// A module with toggles: a header with the title and one pill per toggle, and the items of
// the chosen pill as item cards in a horizontal row (or "list_empty" when it has none). The
// choice is remembered per module title. Nothing at all without toggles.
//
// Interface: `module` the ContentModule; `services` the app's ContentSectionServices; `gutter`
// the section's gutter; `hasViewAll` whether the owner handles the view-all action;
// `viewAllWithoutLink` as for the module section; `memberId` for the cards (their hover
// actions are `services`'). itemTapped() carries the tapped ContentItem, viewAllRequested() the ContentModule the
// view-all action hands on.
Column {
    id: root

    required property var module
    required property ContentSectionServices services
    required property real gutter
    property bool hasViewAll: false
    property bool viewAllWithoutLink: false
    property string memberId: ""
    readonly property RecentToggleSectionState toggleState: toggles

    signal itemTapped(var item)
    signal viewAllRequested(var module)

    visible: toggles.shown

    RecentToggleSectionState {
        id: toggles

        module: root.module
        services: root.services
        gutter: root.gutter
        textScale: TextStyles.textScale
        hasViewAll: root.hasViewAll
        viewAllWithoutLink: root.viewAllWithoutLink
    }

    Item {
        width: root.width
        implicitHeight: header.implicitHeight + toggles.headerTop + toggles.headerBottom

        RowLayout {
            id: header

            x: toggles.headerLeft
            y: toggles.headerTop
            width: parent.width - toggles.headerLeft - toggles.headerRight
            spacing: 0

            Flow {
                Layout.fillWidth: true
                spacing: Theme.section.toggleHeaderGap

                KitText {
                    objectName: "recentToggleTitle"
                    height: pills.height
                    verticalAlignment: Text.AlignVCenter
                    text: qsTrId(toggles.titleKey)
                    font: TextStyles.bold(Theme.section.toggleTitleSize)
                }

                RecentTogglePills {
                    id: pills

                    labels: toggles.labels
                    shownIndex: toggles.shownIndex
                    onPillTapped: index => toggles.select(index)
                }
            }

            OrviaGestureDetector {
                objectName: "recentToggleViewAll"
                visible: toggles.viewAllOffered
                implicitWidth: viewAllLabel.implicitWidth + 2 * Theme.section.viewAllPadding
                implicitHeight: viewAllLabel.implicitHeight + 2 * Theme.section.viewAllPadding
                behavior: OrviaGestureDetector.Opaque
                mouseCursor: Qt.PointingHandCursor
                onTap: root.viewAllRequested(toggles.viewAllModule())

                KitText {
                    id: viewAllLabel

                    anchors.centerIn: parent
                    text: qsTrId("view_all")
                    font: TextStyles.medium(Theme.section.viewAllFontSize)
                    color: Theme.textSecondary
                }
            }
        }
    }

    Item {
        objectName: "recentToggleEmpty"
        visible: toggles.empty
        x: root.gutter
        width: root.width - 2 * root.gutter
        height: Theme.section.emptyToggleHeight

        EmptyStateMessage {
            anchors.fill: parent
            message: qsTrId("list_empty")
            compact: true
        }
    }

    PcScrollRow {
        objectName: "recentToggleRow"
        visible: !toggles.empty
        width: root.width
        rowHeight: toggles.rowHeight
        mediaHeight: OrviaCardMetrics.cardWidth
        itemWidth: OrviaCardMetrics.cardWidth
        spacing: OrviaCardMetrics.cardGap
        gutter: root.gutter
        model: toggles.items
        delegate: ContentItemCard {
            id: card

            objectName: "recentToggleCard"
            size: OrviaCardMetrics.cardWidth
            showSubtitle: true
            showPlaylistStats: true
            deleteMode: false
            hoverActions: true
            memberId: root.memberId
            onTapped: root.itemTapped(toggles.itemOf(card.face))
        }
    }
}
