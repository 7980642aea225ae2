pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Detail
import Orvia.Shared
import Ui.Kit

// The module sections of a detail page, one under the other: the about sections under the
// header, the related sections under the rows, or an artist page's sections (`artist`). A tap
// plays or opens through the page with the section's preview items as siblings; "view all"
// lists the section as loaded. A related list starts with a gap of 8.
Column {
    id: root

    required property DetailScreen screen
    required property ContentModuleListModel sections
    required property bool artist
    required property real gutter

    topPadding: root.sections.count > 0 && !root.artist ? Theme.detailView.sectionGap : 0

    Repeater {
        model: root.sections

        ContentModuleSection {
            required property int position

            objectName: "detailSection" + position
            width: root.width
            services: root.screen.sections
            gutter: root.gutter
            showHeader: true
            viewAllWithoutLink: true
            hasViewAll: true
            source: root.screen.sectionSource
            headerPaddingLeft: 0
            headerPaddingRight: 0
            headerPaddingTop: Theme.detailView.sectionHeaderTop
            headerPaddingBottom: Theme.detailView.sectionHeaderBottom
            ownerShowsMore: true
            onItemTapped: item => root.screen.blocToTapSectionItem(root.artist, position, item)
            onViewAllRequested: root.screen.blocToOpenSectionViewAll(root.artist, position)
            onMoreRequested: (item, module, row, globalPosition) =>
                root.screen.blocToShowSectionMore(item, module, row, globalPosition)
        }
    }
}
