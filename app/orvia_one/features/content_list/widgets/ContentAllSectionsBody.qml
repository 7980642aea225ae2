pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentList

// A list of several kinds as sections (albums, artists, playlists, tracks), built as it
// scrolls; every section offers its view-all, which lists the section's own items when it has
// no link.
Item {
    id: root

    required property ContentAllScreenHost host

    ContentAllListFrame {
        anchors.fill: parent
        host: root.host
        flickable: list

        ListView {
            id: list

            objectName: "contentAllSections"
            anchors.fill: parent
            clip: true
            model: root.host.sections
            spacing: Theme.contentList.sectionGap
            bottomMargin: Theme.contentList.sectionsBottomPadding
            boundsBehavior: Flickable.DragOverBounds
            delegate: ContentAllSection {
                width: ListView.view.width
                marks: root.host.marks
                cardHoverActions: root.host.cardHoverActions
                onItemTapped: face => root.host.blocToTapItem(ContentAllScreenHost.Normal, face)
                onViewAllRequested: module => root.host.taps.blocToOpenSectionViewAll(module)
            }
        }
    }
}
