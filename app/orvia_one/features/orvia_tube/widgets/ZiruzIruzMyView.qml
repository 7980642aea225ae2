pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.OrviaTube

// The my tab: the member's collection (playlists, favourite videos, the streamer's video
// cache, each with its view-all, "list_empty" when empty, "load_failed" with a retry when it
// could not be read; pulled down to reload) and the genre preference, chosen by
// a two-option bar; the genre half opens only once the collection has loaded.
Item {
    id: root

    required property ZiruzIruzMyTab tab
    // The genre half's choice; null: the half stays empty.
    property ZiruzIruzGenreChoice genreChoice: null
    property real gutter: 0

    ServiceToggleTabView {
        anchors.fill: parent
        firstLabel: qsTrId("tidal_my_collection")
        secondLabel: qsTrId("orvia_tube_genre_preference")
        firstSelected: root.tab.showCollection
        onFirstChosen: root.tab.blocToToggleTab(true)
        onSecondChosen: root.tab.blocToToggleTab(false)
        firstBody: Item {
            OrviaLoadingIndicator {
                anchors.centerIn: parent
                visible: !root.tab.loaded
            }
            FeedListBody {
                id: myRows

                objectName: "myRows"
                anchors.fill: parent
                visible: root.tab.loaded
                loading: false
                failed: root.tab.failed
                refreshable: true
                modules: root.tab.modules
                moduleCount: root.tab.modules.count
                emptyMessage: qsTrId("list_empty")
                gutter: root.gutter
                onRetryRequested: root.tab.blocToFetch(true)
                onRefreshRequested: root.tab.blocToFetch(true).then(myRows, () => myRows.refresh.finish())
                section: Component {
                    ContentModuleSection {
                        width: ListView.view ? ListView.view.width : 0
                        services: root.tab.sectionServices
                        gutter: root.gutter
                        showHeader: true
                        viewAllWithoutLink: true
                        hasViewAll: true
                        onItemTapped: item => root.tab.blocToTap(item)
                        onViewAllRequested: module => root.tab.blocToOpenViewAll(module)
                    }
                }
            }
        }
        // Made once there is a choice (a Repeater where a Loader would refuse this file's bound
        // component in Qt 6.4).
        secondBody: Item {
            Repeater {
                model: root.genreChoice !== null ? 1 : 0

                ZiruzIruzGenreSelectScreen {
                    anchors.fill: parent
                    choice: root.genreChoice
                }
            }
        }
    }
}
