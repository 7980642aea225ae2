pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.MediaLibrary

// The streamer's media-library sources with their scan progress: the header with the
// network-folder page and the database reset, then one block per source. The page's view
// (made for it, gone with it) polls every 5 s and holds every rule.
Item {
    id: root

    required property MediaLibraryScreens mediaLibraryScreens
    // "MUSIC" or "VIDEO": which network-folder page the header opens.
    required property string mediaType
    // The network-folder page; empty: the media type's own.
    required property string networkRoute

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property MediaLibraryView view: root.mediaLibraryScreens.createView(
        root, root.mediaType, root.networkRoute)

    objectName: "mediaLibraryScreen"

    Binding {
        target: root.view
        property: "shown"
        value: root.visible
    }

    MediaLibraryTitleRow {
        id: header

        x: MediaLibraryStyle.sideInset
        width: parent.width - 2 * MediaLibraryStyle.sideInset
        height: MediaLibraryStyle.headerHeight
        onAddDelete: root.view.addDelete()
        onDbInit: root.view.dbInit()
    }

    ContentListSkeleton {
        objectName: "mediaLibrarySkeleton"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.view.loading
        sideInset: MediaLibraryStyle.sideInset
        count: MediaLibraryStyle.skeletonRows
        leadingSize: 0
    }

    ScrollableEmptyView {
        id: empty

        objectName: "mediaLibraryEmpty"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !root.view.loading && root.view.rows.count === 0
        message: qsTrId("list_empty")
    }

    ListView {
        id: list

        objectName: "mediaLibraryList"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !root.view.loading && root.view.rows.count > 0
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        model: root.view.rows

        delegate: MediaLibraryRow {
            width: list.width
            intervalLabels: root.view.intervalLabels
            onOptions: row => root.view.showOptions(row)
            onToggleInterval: row => root.view.toggleDropdown(row)
            onIntervalTip: root.view.showAutoScanTip()
            onChooseInterval: (row, value) => root.view.selectAutoScan(row, value)
        }
    }

    FastScrollable {
        anchors.fill: list
        visible: list.visible
        flickable: list
    }

    PullRefreshIndicator {
        id: pull

        anchors.top: header.bottom
        width: parent.width
        flickable: list.visible ? list : empty
        onRefreshRequested: root.view.pullToRefresh().then(pull, () => pull.controller.finish())
    }
}
