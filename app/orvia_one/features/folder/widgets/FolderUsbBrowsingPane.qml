pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// One level of the USB browser: the path bar (from the second level on), the search bar with
// the view-mode toggle, play and shuffle, then a skeleton while the level loads, its entries
// as a grid or a list, or an empty view that says why nothing shows.
Item {
    id: root

    required property FolderUsbBrowsingView view

    objectName: "folderUsbBrowsingPane"

    Binding {
        target: root.view.scroll
        property: "flickable"
        value: root.view.listMode ? list.flickable : grid.flickable
    }

    Column {
        id: head

        width: parent.width
        spacing: FolderStyle.lineGap
        topPadding: FolderStyle.lineGap

        FolderBreadcrumb {
            x: FolderStyle.sideInset
            width: parent.width - 2 * FolderStyle.sideInset
            height: FolderStyle.crumbHeight
            visible: root.view.crumbs.length > 0
            rootLabel: root.view.rootLabel
            crumbs: root.view.crumbs
            onTapped: index => root.view.crumbTapped(index)
        }

        Row {
            x: FolderStyle.sideInset
            width: parent.width - 2 * FolderStyle.sideInset
            spacing: FolderStyle.labelGap

            OrviaSearchField {
                id: search

                objectName: "folderUsbSearch"
                width: parent.width - toggle.width - parent.spacing
                height: FolderStyle.searchHeight
                clearable: true
                text: root.view.searchText
                onTextEdited: root.view.searchText = text
                onCleared: root.view.clearSearch()
            }

            ViewModeToggleButton {
                id: toggle

                objectName: "folderUsbViewMode"
                anchors.verticalCenter: search.verticalCenter
                isGrid: !root.view.listMode
                onToggled: root.view.toggleViewMode()
            }
        }

        DetailPlayRow {
            objectName: "folderUsbPlayRow"
            x: FolderStyle.sideInset
            width: parent.width - 2 * FolderStyle.sideInset
            wide: false
            onPlayRequested: root.view.playAll(false)
            onShuffleRequested: root.view.playAll(true)
        }
    }

    Item {
        id: body

        anchors.top: head.bottom
        anchors.topMargin: FolderStyle.labelGap
        anchors.bottom: parent.bottom
        width: parent.width

        ContentListSkeleton {
            objectName: "folderUsbSkeleton"
            anchors.fill: parent
            visible: root.view.loading
            sideInset: FolderStyle.sideInset
            count: 12
        }

        ScrollableEmptyView {
            objectName: "folderUsbEmpty"
            anchors.fill: parent
            visible: root.view.emptyKey.length > 0
            message: root.view.emptyKey.length > 0 ? qsTrId(root.view.emptyKey) : ""
        }

        FolderEntryGrid {
            id: grid

            anchors.fill: parent
            visible: !root.view.listMode && !root.view.loading && root.view.emptyKey.length === 0
            view: root.view
        }

        FolderEntryList {
            id: list

            anchors.fill: parent
            visible: root.view.listMode && !root.view.loading && root.view.emptyKey.length === 0
            view: root.view
        }

        PullRefreshIndicator {
            id: pull

            anchors.top: parent.top
            width: parent.width
            flickable: root.view.listMode ? list.flickable : grid.flickable
            onRefreshRequested: root.view.refresh().then(pull, () => pull.controller.finish())
        }
    }
}
