pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Search

// One source's result page: the Qobuz filter bar (when Qobuz offered filters), then the
// loading indicator while the source answers, else its sections (the top hit first), or the
// empty message when it found nothing. The decisions are the tab's (`tab`); this file draws.
Item {
    id: root

    required property GlobalSearchServiceTabView tab
    required property ContentSectionServices services

    BoundLoader {
        id: filterBar

        objectName: "qobuzFilterBar"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.grid.sideInset
        active: root.tab.filterBarShown
        visible: filterBar.active
        height: filterBar.active ? filterBar.implicitHeight : 0
        sourceComponent: Component {
            FilterChipBar {
                labels: root.tab.filterLabels
                onTapped: root.tab.blocToOpenFilter()
            }
        }
    }

    BoundLoader {
        objectName: "radioSearchTab"
        anchors.fill: parent
        active: root.tab.radio !== null
        visible: active
        sourceComponent: Component {
            VuruzIridoSearchTab {
                radio: root.tab.radio
            }
        }
    }

    BoundLoader {
        objectName: "orviaHomeSearchTab"
        anchors.fill: parent
        active: root.tab.home !== null
        visible: active
        sourceComponent: Component {
            OrviaHomeSearchTab {
                home: root.tab.home
            }
        }
    }

    Item {
        visible: root.tab.radio === null && root.tab.home === null
        anchors.top: filterBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        ContentLoadingCenter {
            objectName: "searchTabLoading"
            anchors.fill: parent
            size: Theme.search.loadingSize
            visible: root.tab.loading
        }

        ScrollableEmptyView {
            objectName: "searchTabEmpty"
            anchors.fill: parent
            visible: root.tab.hasResult && !root.tab.loading && !root.tab.failed
                     && root.tab.modules.count === 0
            message: qsTrId("list_empty")
        }

        LoadFailedView {
            anchors.fill: parent
            visible: !root.tab.loading && root.tab.failed
            onRetry: root.tab.blocToRetry()
        }

        ListView {
            id: list

            objectName: "searchTabSections"
            anchors.fill: parent
            visible: !root.tab.loading && root.tab.modules.count > 0
            clip: true
            model: root.tab.modules
            cacheBuffer: 1100
            bottomMargin: Theme.grid.listBottomMargin
            boundsBehavior: Flickable.StopAtBounds
            delegate: ContentModuleSection {
                required property int position

                objectName: "searchSection" + position
                width: list.width
                services: root.services
                gutter: Theme.grid.sideInset
                showHeader: true
                viewAllWithoutLink: true
                hasViewAll: !(root.tab.hasTopHit && position === 0)
                source: root.tab.sourceCode
                onItemTapped: item => root.tab.blocToTap(item)
                onViewAllRequested: module => root.tab.blocToViewAll(module)
            }
        }
    }
}
