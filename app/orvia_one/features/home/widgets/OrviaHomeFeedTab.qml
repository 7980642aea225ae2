pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Home

// The home page's tab 0: the media filter on top, below it the skeleton until the first
// sections, then the cloud home feed with the classical-video service's banner and the
// received friend requests at its head (OrviaHomeFeedHeader), or the "list_empty" text without
// sections; pulled down, it reloads. Every decision is the feed view's (`homeView.homeFeed`).
Item {
    id: root

    required property HomeViewController homeView
    readonly property OrviaHomeFeedView feed: root.homeView.homeFeed
    readonly property real windowWidth: Window.width

    objectName: "orviaHomeFeedView"

    Component.onCompleted: root.feed.start(root.windowWidth)
    onWindowWidthChanged: root.feed.setWindowWidth(root.windowWidth)

    BoundLoader {
        id: filterBar

        objectName: "homeFilterBar"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        active: root.feed.genreFilter !== null
        sourceComponent: Component {
            GenreFilterBar {
                bloc: root.feed.genreFilter
                allLabel: qsTrId("ALL")
                title: qsTrId("filter_app")
                resetLabel: qsTrId("reset")
                confirmLabel: qsTrId("apply")
                columns: 3
            }
        }
    }

    Item {
        anchors.top: filterBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        OrviaHomeFeedSkeleton {
            anchors.fill: parent
            visible: root.feed.skeleton
            shapes: root.feed.skeletonSections
        }

        OrviaHomeFeedRows {
            id: rows

            objectName: "homeFeedRows"
            anchors.fill: parent
            visible: !root.feed.skeleton
            loading: false
            refreshable: true
            modules: root.feed.modules
            moduleCount: root.feed.modules.count
            emptyMessage: qsTrId("list_empty")
            failed: root.feed.failed
            headerSource: root.feed
            onRefreshRequested: root.feed.blocToPullRefresh().then(rows, () => rows.refresh.finish())
            onRetryRequested: root.feed.blocToPullRefresh()
            section: Component {
                ContentModuleSection {
                    id: section

                    width: ListView.view ? ListView.view.width : 0
                    services: root.feed.sectionServices
                    gutter: 0
                    showHeader: true
                    viewAllWithoutLink: true
                    hasViewAll: true
                    onItemTapped: item => root.feed.blocToTap(item, section.module)
                    onViewAllRequested: module => root.feed.blocToOpenViewAll(module)
                }
            }
        }
    }
}
