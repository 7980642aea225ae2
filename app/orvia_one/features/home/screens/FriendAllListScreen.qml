pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Features.Home
import Ui.Kit

// A read-only member list as a page of its own: another member's friends
// ("orvia_account_overlay/member_friends") or the received requests
// ("orvia_account_overlay/received_friends"). The app bar with its title and back button over
// the members, paged as the list nears its end, refreshed by pulling; a tap opens a profile.
Rectangle {
    id: root

    required property HomeScreens homeScreens
    required property int pageKey
    required property real memberId
    required property string titleKey

    readonly property FriendAllListController view: root.homeScreens.createFriendAllList(root,
        root.memberId, root.titleKey)
    readonly property real gutter: OrviaCardMetrics.contentGapOf(root.Window.width)

    objectName: "friendAllListScreen"
    color: Theme.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrviaAppBar {
            // Its rows keep the window's side gap of their own; the bar keeps it too.
            gutter: root.gutter
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.home.appBarHeight
            titleKey: root.view.titleKey
            showLeading: true
            leading: OrviaIconButton {
                objectName: "friendAllListBack"
                iconPath: "assets/images/png/arrow_ico3.png"
                onTap: root.homeScreens.closePage(root.pageKey)
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ContentLoadingCenter {
                objectName: "friendAllListLoading"
                size: Theme.busyIndicatorSize
                visible: root.view.firstLoading
            }

            ScrollableEmptyView {
                id: empty

                objectName: "friendAllListEmpty"
                anchors.fill: parent
                visible: root.view.showEmpty
                message: qsTrId("list_empty")
            }

            ListView {
                id: list

                objectName: "friendAllList"
                anchors.fill: parent
                anchors.leftMargin: root.gutter
                anchors.rightMargin: root.gutter
                bottomMargin: Theme.home.listBottom
                clip: true
                visible: !root.view.firstLoading && !root.view.showEmpty
                boundsBehavior: Flickable.DragOverBounds
                model: root.view.members
                delegate: FriendListRow {
                    width: list.width
                    onProfileTapped: memberId => root.view.openProfile(memberId)
                }
            }

            PaginationEndFill {
                list: list
                itemCount: list.count
                onEndReached: root.view.loadMore()
            }

            PullRefreshIndicator {
                id: pull

                anchors.top: parent.top
                width: parent.width
                flickable: root.view.showEmpty ? empty : list
                onRefreshRequested: root.view.reload().then(pull, () => pull.controller.finish())
            }
        }
    }
}
