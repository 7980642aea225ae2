pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Folder

// One level of a DLNA server: the path bar (the server's name, then the opened containers),
// the search with the list/grid toggle, play and shuffle, then a skeleton while the level
// loads, its entries as a list or a grid that pages in as the user nears the end, or what is
// wrong in words. Pull-to-refresh lists the level again.
Item {
    id: root

    required property DlnaBrowserView view

    objectName: "dlnaLevelPane"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        FolderBreadcrumb {
            objectName: "dlnaPathBar"
            Layout.fillWidth: true
            Layout.leftMargin: FolderStyle.sideInset
            Layout.rightMargin: FolderStyle.sideInset
            Layout.preferredHeight: implicitHeight
            rootLabel: root.view.rootLabel
            crumbs: root.view.crumbs
            onTapped: index => root.view.crumbTapped(index)
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: FolderStyle.sideInset
            Layout.rightMargin: FolderStyle.sideInset
            Layout.preferredHeight: FolderStyle.searchHeight
            Layout.maximumHeight: FolderStyle.searchHeight
            spacing: FolderStyle.iconGap

            OrviaSearchField {
                objectName: "dlnaSearch"
                Layout.fillWidth: true
                Layout.preferredHeight: FolderStyle.searchHeight
                placeholderText: qsTrId("content_search_hint")
                clearable: true
                text: root.view.searchText
                onTextEdited: root.view.setSearchText(text)
                onCleared: root.view.clearSearch()
            }

            ViewModeToggleButton {
                objectName: "dlnaViewMode"
                Layout.preferredWidth: FolderStyle.toggleSize
                Layout.preferredHeight: FolderStyle.toggleSize
                isGrid: !root.view.listMode
                onToggled: root.view.toggleViewMode()
            }
        }

        DetailPlayRow {
            objectName: "dlnaPlayRow"
            Layout.fillWidth: true
            Layout.margins: FolderStyle.sideInset
            Layout.preferredHeight: implicitHeight
            Layout.maximumHeight: implicitHeight
            wide: false
            onPlayRequested: root.view.playAll(false)
            onShuffleRequested: root.view.playAll(true)
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ContentListSkeleton {
                objectName: "dlnaLevelSkeleton"
                anchors.fill: parent
                visible: root.view.loading
                sideInset: FolderStyle.sideInset
                count: 10
                leadingSize: 0
            }

            DlnaLevelBody {
                anchors.fill: parent
                visible: !root.view.loading
                view: root.view
            }
        }
    }
}
