import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.OrviaTube

// Unbound: the loader and the list make them in contexts of their own.

// The my tab: the member's collection (playlists, favourite videos, the streamer's video
// cache, each with its view-all, "list_empty" when empty) and the genre preference, chosen by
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
                objectName: "myRows"
                anchors.fill: parent
                visible: root.tab.loaded
                loading: false
                modules: root.tab.modules
                moduleCount: root.tab.modules.count
                emptyMessage: qsTrId("list_empty")
                gutter: root.gutter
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
        secondBody: Loader {
            active: root.genreChoice !== null
            sourceComponent: ZiruzIruzGenreSelectScreen {
                choice: root.genreChoice
            }
        }
    }
}
