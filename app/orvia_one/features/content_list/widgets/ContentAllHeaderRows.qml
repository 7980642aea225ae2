pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentList

// The rows above a list: the genre (or app-type) filter bar, the search field and the count row
// with its action, each when the list has it.
Column {
    id: root

    required property ContentAllScreenHost host
    readonly property ContentAllViewController view: root.host.view

    // The bar from a Repeater of one or none (Qt 6.4's Loader refuses this file's bound
    // components); it takes the column's width.
    Item {
        id: filterBar

        objectName: "contentAllFilterBar"
        width: parent.width
        implicitHeight: filterBar.childrenRect.height

        Repeater {
            model: root.host.genreFilter !== null ? 1 : 0
            delegate: root.host.filterSetup === ContentAllScreenHost.QobuzTag ? qobuzTagBar
                      : root.host.filterSetup === ContentAllScreenHost.HomeMyPlaylist ? homeBar
                                                                                       : appTypeBar
        }
    }

    Component {
        id: qobuzTagBar

        GenreFilterBar {
            width: parent ? parent.width : 0
            bloc: root.host.genreFilter
            allLabel: qsTrId("qobuz_all_genres")
            title: qsTrId("qobuz_filter_genre")
            resetLabel: qsTrId("reset")
            columns: 2
        }
    }

    Component {
        id: homeBar

        GenreFilterBar {
            width: parent ? parent.width : 0
            bloc: root.host.genreFilter
            allLabel: qsTrId("ALL")
            title: qsTrId("filter_app")
            filterSectionTitle: qsTrId("filter_app")
            sortSectionTitle: qsTrId("filter_sort")
            resetLabel: qsTrId("reset")
            sortOptions: root.host.homeSortOptions
            currentSort: root.host.homeSortSuffix
            currentSortLabel: root.host.homeSortLabel
            columns: 3
            onSortChanged: value => root.host.blocToChangeHomeSort(value)
        }
    }

    Component {
        id: appTypeBar

        GenreFilterBar {
            width: parent ? parent.width : 0
            bloc: root.host.genreFilter
            allLabel: qsTrId("ALL")
            title: qsTrId("filter_app")
            resetLabel: qsTrId("reset")
            columns: 3
        }
    }

    Item {
        width: parent.width
        height: Theme.contentList.searchHeight + 2 * Theme.contentList.searchPaddingVertical
        visible: root.view.showsSearch

        OrviaSearchField {
            objectName: "contentAllSearch"
            anchors.fill: parent
            anchors.leftMargin: Theme.grid.sideInset
            anchors.rightMargin: Theme.grid.sideInset
            anchors.topMargin: Theme.contentList.searchPaddingVertical
            anchors.bottomMargin: Theme.contentList.searchPaddingVertical
            clearable: true
            onTextEdited: root.host.search.blocToEdit(text)
            onCleared: root.host.search.blocToClear()
        }
    }

    Item {
        objectName: "contentAllCountRow"
        width: parent.width
        height: Theme.contentList.countRowHeight
        visible: root.view.countRowShown

        KitText {
            objectName: "contentAllCount"
            anchors.left: parent.left
            anchors.leftMargin: Theme.grid.sideInset
            anchors.right: action.left
            anchors.verticalCenter: parent.verticalCenter
            text: root.view.countText
            font: TextStyles.regular(Theme.contentList.countTextSize)
            color: Theme.textSecondary
            elide: Text.ElideRight
        }

        Row {
            id: action

            anchors.right: parent.right
            anchors.rightMargin: Theme.grid.sideInset
            anchors.verticalCenter: parent.verticalCenter

            ContentAllTextAction {
                objectName: "contentAllModify"
                anchors.verticalCenter: parent.verticalCenter
                height: Theme.contentList.countRowHeight
                visible: root.view.countRowAction === ContentAllViewController.CountRowAction.ModifyFolder
                         && root.host.folderEditOffered
                label: qsTrId("modify")
                textSize: Theme.contentList.modifyTextSize
                onTapped: root.host.blocToModifyFolder()
            }

            ContentAllSortButton {
                objectName: "contentAllCountSort"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.view.countRowAction === ContentAllViewController.CountRowAction.FavoriteSort
                label: root.view.favoriteSortLabel
                onTapped: root.view.blocToOpenFavoriteSort()
            }
        }
    }
}
