pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Home

// The picture search page: the search field as the app bar's title with "done", then the
// hits as a grid of thumbnails that pages on scrolling; a tap selects or unselects one. Every
// rule is the view's.
Item {
    id: root

    required property FeedImageSearchView view

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    objectName: "feedImageSearchScreen"

    OrviaAppBar {
        id: bar

        width: parent.width
        title: OrviaSearchField {
            objectName: "imageSearchField"
            width: bar.width - 2 * bar.gutter - done.implicitWidth
            text: root.view.query
            readOnly: root.view.queryLocked
            focus: !root.view.queryLocked
            onTextEdited: root.view.blocToEditText(text)
            onAccepted: root.view.blocToSubmit(text)
        }
        actions: [
            OrviaInkWell {
                id: done

                objectName: "imageSearchDone"
                implicitWidth: doneText.implicitWidth + 2 * FeedImageSearchStyle.donePadding
                implicitHeight: bar.height
                onTap: root.view.blocToDone()

                KitText {
                    id: doneText

                    anchors.centerIn: parent
                    text: qsTrId("done")
                    font: TextStyles.semiBold(FeedImageSearchStyle.doneSize)
                    color: root.view.selectedCount > 0 ? FeedImageSearchStyle.doneReady
                                                       : FeedImageSearchStyle.doneIdle
                }
            }
        ]
    }

    Item {
        id: body

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        ContentLoadingCenter {
            objectName: "imageSearchLoading"
            visible: root.view.loading
            size: FeedImageSearchStyle.loadingSize
        }

        KitText {
            objectName: "imageSearchEmpty"
            anchors.centerIn: parent
            visible: !root.view.loading && root.view.hits.count === 0
            text: qsTrId("list_empty")
            font: TextStyles.regular(FeedImageSearchStyle.emptyTextSize)
            color: FeedImageSearchStyle.emptyText
        }

        FastScrollable {
            anchors.fill: parent
            visible: !root.view.loading && root.view.hits.count > 0
            flickable: grid

            GridView {
                id: grid

                objectName: "imageSearchGrid"
                readonly property int columns: root.view.columnsFor(root.Window.width,
                                                                     root.Window.height)

                anchors.fill: parent
                clip: true
                model: root.view.hits
                cellWidth: width / columns
                cellHeight: cellWidth
                bottomMargin: FeedImageSearchStyle.bottomInset
                delegate: FeedImageSearchCell {
                    width: grid.cellWidth
                    height: grid.cellHeight
                    onTap: row => root.view.blocToToggleSelect(row)
                }
            }
        }

        PaginationEndFill {
            list: grid
            hasMore: root.view.hasMore
            isLoadingMore: root.view.loadingMore
            isLoading: root.view.loading
            itemCount: root.view.hits.count
            onEndReached: root.view.blocToLoadMore()
        }
    }
}
