pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Video

// The genres tab: the genre chips, then ten of the library's video albums; a skeleton of two
// rows while the albums load.
Item {
    id: root

    required property VideoGenreTab genres

    FeedListBody {
        objectName: "videoGenreSections"
        anchors.fill: parent
        loading: root.genres.loading
        modules: root.genres.modules
        moduleCount: root.genres.modules.count
        emptyMessage: qsTrId("list_empty")
        section: Component {
            ContentModuleSection {
                width: ListView.view ? ListView.view.width : 0
                services: root.genres.sectionServices
                gutter: 0
                showHeader: true
                viewAllWithoutLink: true
                hasViewAll: true
                onItemTapped: item => root.genres.blocToTap(item)
                onViewAllRequested: module => root.genres.blocToOpenViewAll(module)
            }
        }
    }
}
