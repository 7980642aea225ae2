pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Library

// The library tab's body: an app bar titled "tab_library" with the "modify" and "folder_add"
// buttons (none with the minimised-library setting), over one grid of square tiles: the six
// sections, then the member's folders, paged as the grid nears its end. Pull to refresh
// reloads the folders. Every rule is its controller's.
Item {
    id: root

    required property PcLibraryViewController view
    required property GridColumns gridColumns
    readonly property real gutter: OrviaCardMetrics.contentGapOf(root.Window.width)

    objectName: "pcLibraryScreen"

    OrviaAppBar {
        id: bar

        width: parent.width
        height: Theme.library.appBarHeight
        titleKey: "tab_library"
        actions: [
            LibraryHeaderAction {
                objectName: "libraryModifyButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.view.minimized
                iconPath: "assets/images/png/edit_ico_web.png"
                labelKey: "modify"
                onTap: root.view.openFolderOrder()
            },
            Item {
                width: Theme.library.actionOuterGap
                height: 1
                visible: !root.view.minimized
            },
            LibraryHeaderAction {
                objectName: "libraryAddButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.view.minimized
                iconPath: "assets/images/png/add_ico_web.png"
                labelKey: "folder_add"
                onTap: root.view.addFolder()
            }
        ]
    }

    // The tiles scroll under the bar, not over it.
    FastScrollable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        flickable: grid.view

        EqualColumnGridView {
            id: grid

            objectName: "libraryGrid"
            anchors.fill: parent
            columns: root.gridColumns.libraryDesktopGridColumns(root.Window.width)
            gutter: root.gutter
            topPadding: Theme.library.gridTop
            bottomPadding: Theme.library.gridBottom
            crossAxisSpacing: Theme.library.gridGap
            mainAxisSpacing: Theme.library.gridGap
            childAspectRatio: 1
            model: root.view.tiles

            delegate: Item {
                id: cell

                required property int index
                required property string imageAsset
                required property string titleKey
                required property string title
                required property string typeLabel
                required property bool favoriteMark
                required property bool folderMark

                width: grid.columnWidth
                height: grid.rowHeight

                LibraryTile {
                    objectName: "libraryTile"
                    anchors.fill: parent
                    imageAsset: cell.imageAsset
                    title: cell.titleKey.length > 0 ? qsTrId(cell.titleKey) : cell.title
                    typeLabel: cell.typeLabel
                    favoriteMark: cell.favoriteMark
                    folderMark: cell.folderMark
                    onTapped: root.view.openTile(cell.index)
                }
            }
        }
    }

    PaginationEndFill {
        list: grid.view
        hasMore: root.view.hasMore
        isLoadingMore: root.view.loadingMore
        isLoading: root.view.loadingFirst
        itemCount: root.view.folderCount
        onEndReached: root.view.loadMore()
    }

    PullRefreshIndicator {
        id: pull

        objectName: "libraryPullRefresh"
        anchors.top: bar.bottom
        width: parent.width
        flickable: grid.view
        onRefreshRequested: root.view.refresh().then(pull, () => pull.controller.finish())
    }
}
