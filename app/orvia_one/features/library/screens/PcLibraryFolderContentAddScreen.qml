pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Library

// The content-add page of one folder, a page of the shown shell branch: the search field, the
// genre filter row, for a playlist folder the favourite / own playlists segment, the count of
// ticked over loaded items with the add button, and the list of the member's items to tick.
// Every rule is its controller's, made for this page by LibraryScreens and gone with it.
Item {
    id: root

    required property LibraryScreens libraryScreens
    required property int request
    readonly property LibraryFolderContentAddViewController view: root.libraryScreens.createContentAddView(root, root.request)

    objectName: "libraryContentAddScreen"

    OrviaAppBar {
        id: bar

        width: parent.width
        height: Theme.library.appBarHeight
        title: KitText {
            objectName: "libraryContentAddTitle"
            text: qsTrId(root.view.kindKey) + " " + qsTrId("add")
            font: TextStyles.bold(Theme.appBarTitleSize)
        }
    }

    Column {
        id: top

        anchors.top: bar.bottom
        width: parent.width

        Item {
            width: parent.width
            height: search.implicitHeight + 2 * Theme.library.searchPaddingV

            OrviaSearchField {
                id: search

                objectName: "libraryContentAddSearch"
                x: Theme.library.sideInset
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 2 * Theme.library.sideInset
                clearable: true
                onTextEdited: root.view.query(search.text)
                onCleared: root.view.query("")
            }
        }

        GenreFilterBar {
            width: parent.width
            gutter: Theme.library.sideInset
            bloc: root.view.genreFilter
            allLabel: qsTrId("ALL")
            title: qsTrId("filter_app")
            resetLabel: qsTrId("reset")
            columns: 3
        }

        Item {
            width: parent.width
            height: segment.height + Theme.library.segmentTop
            visible: root.view.isPlaylist

            Rectangle {
                id: segment

                objectName: "libraryPlaylistSegment"
                x: Theme.library.sideInset
                y: Theme.library.segmentTop
                width: segmentRow.implicitWidth + 2 * Theme.library.segmentInset
                height: segmentRow.implicitHeight + 2 * Theme.library.segmentInset
                radius: Theme.library.segmentRadius
                color: Theme.dialogSurface

                Row {
                    id: segmentRow

                    anchors.centerIn: parent
                    spacing: Theme.library.segmentGap

                    LibrarySegmentButton {
                        objectName: "libraryFavoritePlaylists"
                        labelKey: "str_favorite_playlist"
                        selected: root.view.isFavorite
                        onTapped: root.view.changeFavorite(true)
                    }

                    LibrarySegmentButton {
                        objectName: "libraryMyPlaylists"
                        labelKey: "str_my_playlist"
                        selected: !root.view.isFavorite
                        onTapped: root.view.changeFavorite(false)
                    }
                }
            }
        }

        Item {
            width: parent.width
            height: Theme.library.summaryTop + addButton.height + Theme.library.summaryBottom

            KitText {
                objectName: "libraryContentAddSummary"
                x: Theme.library.sideInset
                anchors.verticalCenter: addButton.verticalCenter
                text: root.view.summary
                font: TextStyles.semiBold(Theme.library.summaryTextSize)
            }

            OrviaInkWell {
                id: addButton

                objectName: "libraryContentAddButton"
                anchors.right: parent.right
                anchors.rightMargin: Theme.library.sideInset
                y: Theme.library.summaryTop
                width: addLabel.implicitWidth + 2 * Theme.library.addButtonPaddingH
                height: Theme.library.addButtonHeight
                borderRadius: Theme.library.addButtonRadius
                surfaceColor: Theme.brand
                enabled: !root.view.adding
                onTap: root.view.submit()

                KitText {
                    id: addLabel

                    anchors.centerIn: parent
                    visible: !root.view.adding
                    text: qsTrId("add")
                    font: TextStyles.semiBold(Theme.library.addButtonTextSize)
                }

                OrviaLoadingIndicator {
                    anchors.centerIn: parent
                    visible: root.view.adding
                    size: Theme.library.addLoadingSize
                }
            }
        }
    }

    ContentLoadingCenter {
        objectName: "libraryContentAddLoading"
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        size: Theme.library.loadingSize
        visible: !root.view.loaded
    }

    EmptyStateMessage {
        objectName: "libraryContentAddEmpty"
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.view.loaded && root.view.empty
        message: qsTrId("list_empty")
    }

    FastScrollable {
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.view.loaded && !root.view.empty
        flickable: list

        ListView {
            id: list

            objectName: "libraryContentAddList"
            anchors.fill: parent
            anchors.leftMargin: Theme.library.sideInset
            anchors.rightMargin: Theme.library.sideInset
            topMargin: Theme.library.listTop
            bottomMargin: Theme.library.listBottom
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.view.items
            onContentYChanged: root.view.scrolled(list)

            delegate: LibraryItemRowView {
                id: row

                required property int index

                width: ListView.view.width
                onTapped: root.view.toggle(row.index)
            }
        }
    }
}
