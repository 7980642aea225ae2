pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Library

// The right section of the folder edit page: "Lists" with the delete button while items are
// ticked, the reorderable rows (a row is dragged by its handle, kept over the visible rows by
// ReorderListDrag) or "list_empty", and "done".
Item {
    id: root

    required property LibraryFolderEditViewController view

    Item {
        id: header

        objectName: "libraryEditListHeader"
        x: Theme.library.sectionInset
        y: Theme.library.sectionInset
        width: parent.width - 2 * Theme.library.sectionInset
        height: Theme.library.deleteIconSize

        KitText {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("library_folder_lists")
            font: TextStyles.bold(Theme.library.sectionTitleSize)
        }

        OrviaGestureDetector {
            objectName: "libraryEditDelete"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: deleteRow.implicitWidth
            height: parent.height
            visible: root.view.hasSelection
            enabled: !root.view.deleting
            behavior: OrviaGestureDetector.Opaque
            onTap: root.view.deleteSelected()

            Row {
                id: deleteRow

                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.library.titleGap

                AppImage {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !root.view.deleting
                    width: Theme.library.deleteIconSize
                    height: Theme.library.deleteIconSize
                    path: "assets/images/png/fol_del_ico.png"
                }

                OrviaLoadingIndicator {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.view.deleting
                    size: Theme.library.deleteLoadingSize
                }

                KitText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("delete")
                    color: Theme.textSecondary
                    font: TextStyles.regular(Theme.library.deleteTextSize)
                }
            }
        }
    }

    EmptyStateMessage {
        objectName: "libraryEditEmpty"
        anchors.top: header.bottom
        anchors.bottom: done.top
        width: parent.width
        visible: !root.view.hasItems
        message: qsTrId("list_empty")
    }

    ReorderListDrag {
        id: reorder

        list: list
        rowCount: list.count
        onDropped: (from, to) => root.view.reorder(from, to)
    }

    // The dragged row's handle: its picture only.
    Component {
        id: draggedHandle

        LibraryItemDragHandle {}
    }

    ListView {
        id: list

        objectName: "libraryEditItems"
        anchors.top: header.bottom
        anchors.topMargin: Theme.library.blockGap
        anchors.bottom: done.top
        anchors.bottomMargin: Theme.library.blockGap
        x: Theme.library.sectionInset
        width: parent.width - 2 * Theme.library.sectionInset
        visible: root.view.hasItems
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.view.items

        delegate: LibraryItemRowView {
            id: entry

            required property int index

            width: ListView.view.width
            visible: reorder.row !== entry.index
            trailing: rowHandle
            onTapped: root.view.toggle(entry.index)

            // Moves this row from the keyboard, named with its title.
            Component {
                id: rowHandle

                LibraryItemDragHandle {
                    drag: reorder
                    row: entry.index
                    rowName: entry.title
                }
            }
        }
    }

    ReorderDragLayer {
        anchors.fill: list
        visible: list.visible
        drag: reorder
        handleWidth: Theme.library.rowHandleSize
        draggedName: "libraryDraggedItem"

        LibraryItemRowView {
            readonly property libraryItemRow dragged: root.view.items.rowData(reorder.row)

            anchors.fill: parent
            title: dragged.title
            imageUrl: dragged.imageUrl
            placeholder: dragged.placeholder
            circle: dragged.circle
            badge: dragged.badge
            detail: dragged.detail
            selected: dragged.selected
            selectable: false
            trailing: draggedHandle
        }
    }

    OrviaInkWell {
        id: done

        objectName: "libraryEditDone"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        implicitWidth: doneLabel.implicitWidth + 2 * Theme.library.donePaddingH
        implicitHeight: doneLabel.implicitHeight + 2 * Theme.library.donePaddingV
        surfaceColor: Theme.brand
        enabled: !root.view.saving
        onTap: root.view.confirm()

        KitText {
            id: doneLabel

            anchors.centerIn: parent
            text: qsTrId("done")
            font: TextStyles.bold(Theme.library.doneTextSize)
        }
    }
}
