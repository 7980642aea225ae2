pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Home
import Ui.Kit

// The post card of a post's page, top to bottom: the author and time, the pictures, the title,
// text and tags, the like and reply counts, the reply thread (at most 360 high, scrolling by
// itself; "no_comments" without replies) and the comment field.
Rectangle {
    id: root

    required property SocialFeedDetailView view

    signal imageTapped(int index)
    signal fieldFocused()

    objectName: "feedDetailPostCard"
    implicitHeight: column.implicitHeight + 2 * Theme.socialFeed.panelPadding
    height: implicitHeight
    radius: Theme.socialFeed.detailRadius
    color: Theme.socialFeed.panel

    Column {
        id: column

        x: Theme.socialFeed.panelPadding
        y: Theme.socialFeed.panelPadding
        width: parent.width - 2 * Theme.socialFeed.panelPadding
        spacing: Theme.socialFeed.authorGap * 2

        SocialFeedAuthorRow {
            width: parent.width
            name: root.view.memberName
            image: root.view.memberImage
            timeLabel: root.view.timeText
            onMemberTapped: root.view.openAuthor()
        }

        // The pictures when the post has some (a Repeater where a Loader would refuse this
        // file's bound component in Qt 6.4).
        Repeater {
            model: root.view.imageUrls.length > 0 ? 1 : 0

            SocialFeedImageCarousel {
                anchors.horizontalCenter: parent.horizontalCenter
                imageUrls: root.view.imageUrls
                mediaType: root.view.mediaType
                size: root.view.carouselSize(root.width)
                onImageTapped: index => root.imageTapped(index)
            }
        }

        KitText {
            objectName: "feedDetailTitle"
            width: parent.width
            visible: text !== ""
            text: root.view.title
            font: TextStyles.bold(Theme.socialFeed.desktopTitleSize)
            wrapMode: Text.WordWrap
        }

        KitText {
            objectName: "feedDetailContents"
            width: parent.width
            visible: text !== ""
            text: root.view.contents
            font: TextStyles.regular(Theme.socialFeed.desktopTextSize)
            color: Theme.socialFeed.grey
            wrapMode: Text.WordWrap
        }

        SocialFeedTagRow {
            width: parent.width
            visible: root.view.tags.length > 0
            wraps: true
            tags: root.view.tags
            textSize: Theme.socialFeed.desktopTagSize
            onTagTapped: tag => root.view.openTag(tag)
        }

        SocialFeedCounts {
            liked: root.view.liked
            likeCount: root.view.likeCount
            replyCount: root.view.replyCount
            likeIcon: Theme.socialFeed.desktopIcon
            commentIcon: Theme.socialFeed.desktopIcon
            countFont: TextStyles.regular(Theme.socialFeed.countSize)
            commentTappable: true
            onLikeTapped: root.view.blocToToggleLike()
            onCommentTapped: input.focusField()
        }

        KitText {
            objectName: "feedDetailNoComments"
            width: parent.width
            visible: root.view.replies.count === 0
            horizontalAlignment: Text.AlignHCenter
            text: qsTrId("no_comments")
            font: TextStyles.regular(Theme.socialFeed.replyTextSize)
            color: Theme.socialFeed.grey
        }

        ListView {
            id: thread

            objectName: "feedDetailThread"
            x: -Theme.socialFeed.panelPadding
            width: root.width
            height: Math.min(contentHeight, Theme.socialFeed.threadMaxHeight)
            visible: count > 0
            clip: true
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            model: root.view.replies

            delegate: SocialFeedCommentTile {
                width: thread.width
                view: root.view
            }
        }

        SocialFeedCommentInput {
            id: input

            width: parent.width
            view: root.view
            onFocused: root.fieldFocused()
        }
    }
}
