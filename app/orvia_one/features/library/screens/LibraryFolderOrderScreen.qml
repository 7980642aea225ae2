pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Library

// The "/library/folder_order" page: the member's folders (the first 200), reordered by
// dragging a row's handle (or Ctrl+Up and Ctrl+Down on it) and deleted with the row's button
// after a question; "done" closes the page. Every rule is its controller's, made for this page.
Item {
    id: root

    required property LibraryScreens libraryScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property LibraryFolderOrderViewController view: root.libraryScreens.createOrderView(root, root.pageKey)

    objectName: "libraryFolderOrderScreen"

    OrviaAppBar {
        id: bar

        width: parent.width
        height: Theme.library.appBarHeight
        titleKey: "modify"
        actions: [
            OrviaInkWell {
                objectName: "libraryOrderDone"
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: doneLabel.implicitWidth + 2 * Theme.library.actionPaddingH
                implicitHeight: doneLabel.implicitHeight + 2 * Theme.library.actionPaddingV
                borderRadius: Theme.library.actionRadius
                accessibleName: doneLabel.text
                onTap: root.view.done()

                KitText {
                    id: doneLabel

                    anchors.centerIn: parent
                    text: qsTrId("done")
                    font: TextStyles.semiBold(Theme.library.actionTextSize)
                }
            }
        ]
    }

    ContentLoadingCenter {
        objectName: "libraryOrderLoading"
        anchors.centerIn: parent
        size: Theme.library.loadingSize
        visible: root.view.loading
    }

    EmptyStateMessage {
        objectName: "libraryOrderEmpty"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.view.empty
        message: qsTrId("library_folder_empty_sub")
    }

    ReorderListDrag {
        id: reorder

        list: list
        rowCount: list.count
        onDropped: (from, to) => root.view.move(from, to)
    }

    FastScrollable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !root.view.loading && !root.view.empty
        flickable: list

        ListView {
            id: list

            objectName: "libraryOrderList"
            anchors.fill: parent
            anchors.leftMargin: Theme.library.sideInset
            anchors.rightMargin: Theme.library.sideInset
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.view.folders

            delegate: LibraryFolderOrderRow {
                id: row

                required property int index

                width: ListView.view.width
                visible: reorder.row !== row.index
                reorderDrag: reorder
                reorderRow: row.index
                onDeleteTapped: root.view.confirmDelete(row.index)
            }
        }

        ReorderDragLayer {
            anchors.fill: list
            drag: reorder
            handleWidth: Theme.library.orderIconSize
            draggedName: "libraryDraggedFolder"
            handlesName: "libraryFolderDragHandles"

            LibraryFolderOrderRow {
                readonly property libraryFolderOrderRow dragged: root.view.folders.rowData(reorder.row)

                anchors.fill: parent
                name: dragged.name
            }
        }
    }
}
