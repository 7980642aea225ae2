pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The body of a module feed: the feed skeleton while loading (even when sections are there),
// the failure's words and a retry when the load failed and there are none (`failed`), the
// empty message when there are none, else the sections in a lazily built list clipped at
// its top edge only, with a fast-scroll thumb. Each section is the caller's `section`
// component (the module section), created for each row of `modules`. With `refreshable`, the
// list (or the empty message) pulled down past its top asks for a refresh (refreshRequested());
// the owner calls `refresh.finish()` once the answer is in.
Item {
    id: root

    required property bool loading
    // The sections' model (a list model of the feed's modules).
    required property var modules
    required property int moduleCount
    required property Component section
    // A header above the first section: a type of its own, made from an unbound file, that
    // reads `headerSource` through the list (FeedList).
    property Component header: null
    property QtObject headerSource: null
    // Already translated.
    required property string emptyMessage
    // The load failed: with no section shown, its words and a Retry (retryRequested()) stand
    // where the empty message would.
    property bool failed: false
    property real gutter: 0
    property real sideInset: Theme.grid.sideInset
    property bool refreshable: false
    readonly property PullRefreshController refresh: pull.controller

    signal refreshRequested()
    signal retryRequested()

    FeedModuleSkeleton {
        objectName: "feedSkeleton"
        anchors.fill: parent
        visible: root.loading
        gutter: root.gutter
        sideInset: root.sideInset
    }

    ScrollableEmptyView {
        id: emptyView

        objectName: "feedEmpty"
        anchors.fill: parent
        visible: !root.loading && !root.failed && root.moduleCount === 0
        message: root.emptyMessage
    }

    LoadFailedView {
        id: failedView

        anchors.fill: parent
        visible: !root.loading && root.failed && root.moduleCount === 0
        onRetry: root.retryRequested()
    }

    FastScrollable {
        anchors.fill: parent
        visible: !root.loading && root.moduleCount > 0
        flickable: list

        TopBleedClip {
            width: parent.width
            height: parent.height

            FeedList {
                id: list

                objectName: "feedList"
                width: parent.width
                height: parent.height
                model: root.modules
                // A screen's third of rows built ahead: the sections reuse their items, and each
                // built beyond the view holds its row of cards and their pictures.
                cacheBuffer: 300
                reuseItems: true
                bottomMargin: Theme.grid.listBottomMargin
                boundsBehavior: Flickable.DragOverBounds
                header: root.header
                headerSource: root.headerSource
                delegate: root.section
            }
        }
    }

    PullRefreshIndicator {
        id: pull

        objectName: "feedPullRefresh"
        anchors.top: parent.top
        width: parent.width
        flickable: root.moduleCount > 0 ? list : root.failed ? failedView : emptyView
        pullEnabled: root.refreshable && !root.loading
        onRefreshRequested: root.refreshRequested()
    }
}
