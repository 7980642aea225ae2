pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Features.Home
import Orvia.Shared
import Ui.Kit

// The social feed tab of the home page: the app filter above the members' posts, a skeleton
// while the first page loads, the empty message when there are none (or the first page
// failed), further pages as the list nears its end, and pull to refresh. What loads when is
// the view controller's.
Item {
    id: root

    required property HomeViewController homeView
    readonly property SocialFeedViewController view: root.homeView.socialFeed

    objectName: "socialFeedView"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        GenreFilterBar {
            objectName: "socialFeedFilter"
            Layout.fillWidth: true
            visible: root.homeView.genreFilter !== null
            bloc: root.homeView.genreFilter
            allLabel: qsTrId("ALL")
            title: qsTrId("filter_app")
            resetLabel: qsTrId("reset")
            confirmLabel: qsTrId("apply")
            columns: 3
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ContentListSkeleton {
                objectName: "socialFeedSkeleton"
                anchors.fill: parent
                visible: root.view.showSkeleton
                sideInset: Theme.socialFeed.phonePadding
                count: Theme.socialFeed.skeletonRows
                leadingSize: Theme.socialFeed.skeletonRowHeight
            }

            ScrollableEmptyView {
                id: empty

                objectName: "socialFeedEmpty"
                anchors.fill: parent
                visible: root.view.showEmpty
                message: qsTrId("list_empty")
            }

            FastScrollable {
                anchors.fill: parent
                flickable: list
                visible: !root.view.showSkeleton && !root.view.showEmpty

                ListView {
                    id: list

                    objectName: "socialFeedList"
                    anchors.fill: parent
                    clip: true
                    spacing: Theme.socialFeed.cardGap
                    topMargin: Theme.socialFeed.listTop
                    bottomMargin: Theme.socialFeed.listBottom
                    boundsBehavior: Flickable.DragOverBounds
                    model: root.view.posts
                    delegate: SocialFeedCard {
                        id: card

                        required property var postId

                        width: list.width
                        onTapped: root.view.openPost(card.postId)
                        onLikeTapped: root.view.blocToToggleLike(card.postId)
                        onMemberTapped: root.view.openAuthor(card.postId)
                        onTagTapped: tag => root.view.openTag(tag)
                        onReplyAuthorTapped: index => root.view.openReplyAuthor(card.postId, index)
                    }
                }
            }

            PaginationEndFill {
                list: list
                hasMore: root.view.hasMore
                isLoadingMore: root.view.loadingMore
                isLoading: root.view.showSkeleton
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
