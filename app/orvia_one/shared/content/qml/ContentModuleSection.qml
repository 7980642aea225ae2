pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// One ContentModule as a section of a feed, page or grouped list: the header row (or a
// 12-pixel spacer, or nothing) and the body of the module's layout, or, for a module with
// toggles, the recent toggle section. The section decides nothing about navigation: it hands
// a tapped item and its view-all action to its owner.
//
// Interface (every screen that places sections uses this):
//   module              the ContentModule (a ContentModuleListModel row's `module`)
//   services            the app's ContentSectionServices
//   gutter              the effective side gutter: the owner's, else its place's
//                       pcCarouselGutter (DisplayLayout)
//   showHeader          draw the header row (every owner says)
//   viewAllWithoutLink  offer the view-all action without a link (every owner says); the
//                       owner then lists the module's own items
//   hasViewAll          the owner handles viewAllRequested (false: no view-all action)
//   source              the page's service code ("TIDAL"), for the about text and credits
//   headerPaddingLeft/Top/Right/Bottom   the header's padding (16, 20, 16, 12 unless given)
//   memberId                            for the cards (their hover actions come from
//                                       `services`)
//   ownerShowsMore                      the owner opens a row's sheet (false unless given)
// Signals: itemTapped(item) with the tapped ContentItem (or the item a link, the title or the
// free-listening play corner stands for); viewAllRequested(module) with the ContentModule to
// list. A video or track row's more button opens the item's action sheet through `services`,
// its siblings the module's contentSectionShownItems; an owner that opens its own sheet sets
// `ownerShowsMore` and gets moreRequested(item, module, position, globalPosition) instead.
Item {
    id: root

    required property var module
    required property ContentSectionServices services
    required property real gutter
    required property bool showHeader
    required property bool viewAllWithoutLink
    property bool hasViewAll: false
    property string source: ""
    property real headerPaddingLeft: Theme.section.sidePadding
    property real headerPaddingTop: ControlTheme.sectionPaddingTop
    property real headerPaddingRight: Theme.section.sidePadding
    property real headerPaddingBottom: ControlTheme.sectionPaddingBottom
    property string memberId: ""
    property bool ownerShowsMore: false
    readonly property ContentModuleSectionState sectionState: moduleState

    signal itemTapped(var item)
    signal viewAllRequested(var module)
    signal moreRequested(var item, var module, int position, point globalPosition)

    implicitHeight: moduleState.recentToggle ? toggles.implicitHeight : column.implicitHeight

    ContentModuleSectionState {
        id: moduleState

        module: root.module
        source: root.source
        gutter: root.gutter
        showHeader: root.showHeader
        hasViewAll: root.hasViewAll
        viewAllWithoutLink: root.viewAllWithoutLink
        headerPaddingLeft: root.headerPaddingLeft
        headerPaddingTop: root.headerPaddingTop
        headerPaddingRight: root.headerPaddingRight
        headerPaddingBottom: root.headerPaddingBottom
    }

    // The recent toggle section when the module is one, in a column as high as the section (a
    // Repeater where a Loader would refuse this file's bound component in Qt 6.4).
    Column {
        id: toggles

        visible: moduleState.recentToggle
        width: root.width

        Repeater {
            model: moduleState.recentToggle ? 1 : 0

            RecentToggleSection {
                width: root.width
                module: root.module
                services: root.services
                gutter: root.gutter
                hasViewAll: root.hasViewAll
                viewAllWithoutLink: root.viewAllWithoutLink
                memberId: root.memberId
                onItemTapped: item => root.itemTapped(item)
                onViewAllRequested: module => root.viewAllRequested(module)
            }
        }
    }

    Column {
        id: column

        visible: !moduleState.recentToggle
        width: root.width

        SectionHeader {
            objectName: "sectionHeader"
            visible: moduleState.headerShown
            width: root.width
            title: moduleState.titleText(moduleState.rawTitle ? moduleState.titleKey
                                                                : qsTrId(moduleState.titleKey))
            actionText: moduleState.viewAllOffered ? qsTrId("view_all") : ""
            hasAction: moduleState.viewAllOffered
            imageSource: moduleState.headerImageUrl
            imageSize: Theme.section.headerImageSize
            imageCircle: moduleState.headerCircle
            subtitle: moduleState.headerSubtextKey === "" ? ""
                                                           : qsTrId(moduleState.headerSubtextKey)
            count: moduleState.headerCount
            countAsSuffix: moduleState.countAsSuffix
            titleTappable: moduleState.titleTappable
            leftPadding: moduleState.headerLeft
            topPadding: moduleState.headerTop
            rightPadding: moduleState.headerRight
            bottomPadding: moduleState.headerBottom
            onAction: root.viewAllRequested(moduleState.viewAllModule())
            onTitleTapped: root.itemTapped(moduleState.headerItem())
        }

        Item {
            objectName: "sectionSpacer"
            visible: moduleState.spacerShown
            width: root.width
            height: Theme.section.headerSpacer
        }

        SectionEmptyMessage {
            visible: moduleState.emptyMessageShown
            width: root.width
        }

        ContentSectionBody {
            objectName: "sectionBody"
            visible: !moduleState.emptyMessageShown && !moduleState.recentToggle
            x: moduleState.bodyPadding
            width: root.width - 2 * moduleState.bodyPadding
            section: moduleState
            services: root.services
            gutter: root.gutter
            source: root.source
            memberId: root.memberId
            onItemTapped: item => root.itemTapped(item)
            onMoreRequested: (item, position, globalPosition) => {
                if (root.ownerShowsMore)
                    root.moreRequested(item, moduleState.module, position, globalPosition)
                else
                    root.services.blocToShowMore(item, moduleState.module, position, globalPosition)
            }
        }
    }
}
