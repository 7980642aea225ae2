pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Features.Home
import Orvia.Shared
import Ui.Kit

// One member's feed as a page of its own ("orvia_account_overlay/member_feed"): the app bar
// with the back button and "library_my_feed", the home's app filter, then the member's posts as
// the social feed's cards, the loading indicator while a list's first page loads, "list_empty"
// when there are none. What loads when is the view's.
Rectangle {
    id: root

    required property HomeScreens homeScreens
    required property int pageKey
    required property real memberId

    readonly property MemberFeedListController view: root.homeScreens.createMemberFeedList(root,
        root.pageKey, root.memberId)
    readonly property real gutter: OrviaCardMetrics.contentGapOf(root.Window.width)

    objectName: "memberFeedListScreen"
    color: Theme.background

    // The first frame is drawn before the list loads.
    Component.onCompleted: Qt.callLater(() => root.view.started())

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
                objectName: "memberFeedBack"
                iconPath: "assets/images/png/arrow_ico3.png"
                onTap: root.homeScreens.closePage(root.pageKey)
            }
        }

        GenreFilterBar {
            objectName: "memberFeedFilter"
            Layout.fillWidth: true
            visible: root.view.genreFilter !== null
            bloc: root.view.genreFilter
            allLabel: qsTrId("ALL")
            title: qsTrId("filter_app")
            resetLabel: qsTrId("reset")
            confirmLabel: qsTrId("apply")
            columns: 3
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ContentLoadingCenter {
                objectName: "memberFeedLoading"
                size: UserProfileStyle.loadingSize
                visible: root.view.initialLoading
            }

            EmptyStateMessage {
                objectName: "memberFeedEmpty"
                anchors.centerIn: parent
                visible: root.view.showEmpty
                message: qsTrId("list_empty")
            }

            ListView {
                id: list

                objectName: "memberFeedList"
                anchors.fill: parent
                anchors.leftMargin: root.gutter
                anchors.rightMargin: root.gutter
                visible: root.view.showList
                clip: true
                spacing: Theme.socialFeed.cardGap
                topMargin: Theme.socialFeed.listTop
                bottomMargin: Theme.socialFeed.listBottom
                model: root.view.posts
                onContentYChanged: root.view.scrolled(list.contentY - list.originY + list.topMargin,
                    list.contentHeight + list.topMargin + list.bottomMargin - list.height)
                delegate: SocialFeedCard {
                    id: card

                    required property var postId

                    width: list.width
                    onTapped: root.view.openPost(card.postId)
                    onLikeTapped: root.view.toggleLike(card.postId)
                    onMemberTapped: root.view.openAuthor(card.postId)
                    onTagTapped: tag => root.view.openTag(tag)
                    onReplyAuthorTapped: index => root.view.openReplyAuthor(card.postId, index)
                }
            }
        }
    }
}
