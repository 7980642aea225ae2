pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Search

// "/global_search": the recent searches while nothing is searched; after a search the chips of
// the sources available now, each with its count, over one result page per source, kept while
// another is shown. The query comes from the shell header's search box; the page has no field
// of its own. Every decision is the view's (`view`); this file draws.
Item {
    id: root

    required property GlobalSearchScreens globalSearchScreens
    property var query
    property var service

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property GlobalSearchView view: root.globalSearchScreens.createView(root, root.query, root.service, root.pageKey)

    objectName: "GlobalSearchScreen"

    Component.onCompleted: root.view.start()

    Column {
        id: results

        objectName: "searchResults"
        anchors.fill: parent
        visible: root.view.body === "results"
        topPadding: Theme.search.gap
        spacing: Theme.search.gap

        SearchTabStrip {
            width: parent.width
            height: Theme.search.stripHeight
            tabs: root.view.tabs
            selectedIndex: root.view.currentIndex
            onPicked: index => root.view.selectTab(index)
        }

        Item {
            objectName: "searchPages"
            width: parent.width
            height: parent.height - Theme.search.stripHeight - 2 * Theme.search.gap

            // A source's page is made the first time its tab shows, and kept from then on: the
            // sources answer at once, and the first page must not wait for the others' rows.
            Repeater {
                model: root.view.tabs

                delegate: BoundLoader {
                    id: page

                    required property int index
                    required property string service
                    readonly property GlobalSearchServiceTabView tab: root.view.tabFor(service)

                    anchors.fill: parent
                    visible: index === root.view.currentIndex
                    active: page.tab !== null && page.tab.opened
                    sourceComponent: Component {
                        GlobalSearchServiceTab {
                            objectName: "searchPage" + page.index
                            tab: page.tab
                            services: root.globalSearchScreens.sectionServices
                        }
                    }
                }
            }
        }
    }

    SearchSuggestionList {
        anchors.fill: parent
        anchors.topMargin: Theme.search.gap
        visible: root.view.body === "suggestions" && root.view.suggestions.count > 0
        suggestions: root.view.suggestions
        onChosen: text => root.view.selectSuggestion(text)
    }

    SearchHistoryList {
        anchors.fill: parent
        anchors.topMargin: Theme.search.gap
        visible: root.view.body === "history" && root.view.history.count > 0
        history: root.view.history
        onChosen: text => root.view.selectSuggestion(text)
        onRemoved: text => root.view.removeHistory(text)
    }

    EmptyStateMessage {
        objectName: "searchHistoryEmpty"
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.grid.sideInset
        visible: root.view.body === "history" && root.view.history.count === 0
        message: qsTrId("search_history_empty")
    }
}
