pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Folder

// The folders and files of an SMB host or share, level by level, under the "network" title:
// the path bar, the search with the list/grid toggle, play and shuffle, then the level.
// Back below the share's own level goes up a level (the view refuses the page's pop there).
Item {
    id: root

    required property FolderScreens folderScreens
    // The route's extra: the host or share with its login.
    property var share
    property bool video: false
    property list<string> fileExtensions

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: -1

    readonly property SmbBrowsingView view: root.folderScreens.createBrowsingView(
        root, root.share, root.video, root.fileExtensions, root.pageKey)

    objectName: "smbBrowserScreen"

    OrviaAppBar {
        id: bar

        width: parent.width
        titleKey: "network"
    }

    ContentListSkeleton {
        objectName: "smbBrowserSkeleton"
        anchors.top: bar.bottom
        width: parent.width
        visible: root.view !== null && !root.view.browsing
        sideInset: FolderStyle.sideInset
        count: 10
    }

    ColumnLayout {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.view !== null && root.view.browsing
        spacing: 0

        FolderBreadcrumb {
            objectName: "smbPathBar"
            Layout.fillWidth: true
            Layout.leftMargin: FolderStyle.sideInset
            Layout.rightMargin: FolderStyle.sideInset
            Layout.preferredHeight: implicitHeight
            rootLabel: root.view ? root.view.displayPath : ""
            crumbs: root.view ? root.view.crumbs : []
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
                objectName: "smbSearch"
                Layout.fillWidth: true
                Layout.preferredHeight: FolderStyle.searchHeight
                placeholderText: qsTrId("content_search_hint")
                clearable: true
                text: root.view ? root.view.searchText : ""
                onTextEdited: root.view.setSearchText(text)
                onCleared: root.view.setSearchText("")
            }

            ViewModeToggleButton {
                objectName: "smbViewMode"
                Layout.preferredWidth: FolderStyle.toggleSize
                Layout.preferredHeight: FolderStyle.toggleSize
                isGrid: root.view !== null && !root.view.listMode
                onToggled: root.view.toggleViewMode()
            }
        }

        DetailPlayRow {
            objectName: "smbPlayRow"
            Layout.fillWidth: true
            Layout.margins: FolderStyle.sideInset
            Layout.preferredHeight: implicitHeight
            Layout.maximumHeight: implicitHeight
            visible: root.view !== null && root.view.showPlayRow
            wide: false
            onPlayRequested: root.view.playAll(false)
            onShuffleRequested: root.view.playAll(true)
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ContentListSkeleton {
                objectName: "smbLevelSkeleton"
                anchors.fill: parent
                visible: root.view !== null && root.view.loading
                sideInset: FolderStyle.sideInset
                count: 10
            }

            SmbLevelBody {
                anchors.fill: parent
                visible: root.view !== null && !root.view.loading
                view: root.view
            }
        }
    }
}
