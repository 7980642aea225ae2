pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Features.Home
import Orvia.Shared
import Ui.Kit

// The friends manager: the four tabs, the member search on the recommend tab, and the members
// of the tab (or the search results) with their buttons, paged as the list nears its end and
// refreshed by pulling. A progress shows only while nothing is loaded yet; an empty list says
// so. The home's friends tab and the standalone friends page show it.
Item {
    id: root

    required property FriendManagerViewController view

    readonly property real gutter: OrviaCardMetrics.contentGapOf(root.Window.width)

    objectName: "friendManagerView"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        FriendTabBar {
            objectName: "friendTabBar"
            Layout.fillWidth: true
            mode: root.view.mode
            hasNewReceived: root.view.hasNewReceived
            onModeChosen: mode => root.view.blocToSelectMode(mode)
        }

        FriendSearchBox {
            objectName: "friendSearchBox"
            Layout.fillWidth: true
            Layout.leftMargin: root.gutter
            Layout.rightMargin: root.gutter
            visible: root.view.searchShown
            onSubmitted: text => root.view.blocToSubmitSearch(text)
            onEdited: text => root.view.searchEdited(text)
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ContentLoadingCenter {
                objectName: "friendListLoading"
                size: Theme.busyIndicatorSize
                visible: root.view.showProgress
            }

            ScrollableEmptyView {
                id: empty

                objectName: "friendListEmpty"
                anchors.fill: parent
                visible: root.view.showEmpty
                message: qsTrId("list_empty")
            }

            FastScrollable {
                anchors.fill: parent
                anchors.leftMargin: root.gutter
                anchors.rightMargin: root.gutter
                flickable: list
                visible: !root.view.showProgress && !root.view.showEmpty

                ListView {
                    id: list

                    objectName: "friendList"
                    anchors.fill: parent
                    bottomMargin: Theme.home.listBottom
                    clip: true
                    boundsBehavior: Flickable.DragOverBounds
                    model: root.view.members
                    delegate: FriendListRow {
                        width: list.width
                        onProfileTapped: memberId => root.view.openProfile(memberId)
                        onActionTapped: (memberId, action) => root.view.blocToAct(memberId, action)
                    }
                }
            }

            PaginationEndFill {
                list: list
                hasMore: root.view.canLoadMore
                isLoading: root.view.showProgress
                itemCount: list.count
                onEndReached: root.view.blocToLoadMore()
            }

            PullRefreshIndicator {
                id: pull

                anchors.top: parent.top
                width: parent.width
                flickable: root.view.showEmpty ? empty : list
                onRefreshRequested: root.view.blocToRefresh().then(pull, () => pull.controller.finish())
            }
        }
    }
}
