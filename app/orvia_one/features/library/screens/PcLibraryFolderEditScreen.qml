pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Library

// The folder edit page, a page of the shown shell branch: the folder's picture and name on the
// left, its items on the right (ticked for deletion, reordered by their handles) with "done"
// under them; from 1100 wide side by side, else one above the other in one scrolling column.
// Every rule is its controller's, made for this page by LibraryScreens and gone with it.
Item {
    id: root

    required property LibraryScreens libraryScreens
    required property int request
    readonly property LibraryFolderEditViewController view: root.libraryScreens.createEditView(root, root.request)
    readonly property bool wide: area.width >= Theme.library.editWideWidth
    readonly property real sectionWidth: root.wide ? (area.width - Theme.library.editSectionGap) / 2
                                                   : area.width

    objectName: "libraryFolderEditScreen"

    OrviaAppBar {
        id: bar

        width: parent.width
        height: Theme.library.appBarHeight
        titleKey: "folder_edit"
    }

    ContentLoadingCenter {
        objectName: "libraryEditLoading"
        anchors.centerIn: parent
        size: Theme.library.loadingSize
        visible: root.view.loading
    }

    Item {
        id: area

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.library.sideInset
        anchors.rightMargin: Theme.library.sideInset
        anchors.topMargin: Theme.library.editTop
        anchors.bottomMargin: Theme.library.editBottom
        visible: !root.view.loading

        Flickable {
            id: page

            objectName: "libraryEditPage"
            anchors.fill: parent
            clip: true
            interactive: !root.wide
            contentWidth: width
            contentHeight: root.wide ? height
                                     : left.height + Theme.library.editSectionGap + Theme.library.editListHeight
            boundsBehavior: Flickable.StopAtBounds

            Flickable {
                id: left

                objectName: "libraryEditLeft"
                width: root.sectionWidth
                height: root.wide ? page.height : leftColumn.implicitHeight
                clip: true
                interactive: root.wide
                contentWidth: width
                contentHeight: leftColumn.implicitHeight
                boundsBehavior: Flickable.StopAtBounds

                LibraryFolderEditForm {
                    id: leftColumn

                    width: parent.width
                    view: root.view
                }
            }

            LibraryFolderEditItems {
                objectName: "libraryEditRight"
                x: root.wide ? root.sectionWidth + Theme.library.editSectionGap : 0
                y: root.wide ? 0 : left.height + Theme.library.editSectionGap
                width: root.sectionWidth
                height: root.wide ? page.height : Theme.library.editListHeight
                view: root.view
            }
        }
    }
}
