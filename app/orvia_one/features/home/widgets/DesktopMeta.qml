pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit

// The right-hand column of the wide card: the author and time, the title (two lines), the
// text in the lines that fit what is left, the tags, the counts and the first two replies.
ColumnLayout {
    id: root

    required property SocialFeedCard card

    spacing: Theme.socialFeed.authorGap

    SocialFeedAuthorRow {
        Layout.fillWidth: true
        name: root.card.memberName
        image: root.card.memberImage
        timeLabel: root.card.timeLabel
        onMemberTapped: root.card.memberTapped()
    }

    KitText {
        objectName: "postTitle"
        Layout.fillWidth: true
        visible: root.card.title !== ""
        text: root.card.title
        font: TextStyles.bold(Theme.socialFeed.desktopTitleSize)
        wrapMode: Text.WordWrap
        maximumLineCount: 2
    }

    FittedLinesText {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: root.card.contents !== ""
        text: root.card.contents
        maxLines: 6
        textFont: TextStyles.regular(Theme.socialFeed.desktopTextSize)
    }

    Item {
        Layout.fillHeight: true
        visible: root.card.contents === ""
    }

    SocialFeedTagRow {
        Layout.fillWidth: true
        tags: root.card.tags
        textSize: Theme.socialFeed.desktopTagSize
        onTagTapped: tag => root.card.tagTapped(tag)
    }

    SocialFeedCounts {
        Layout.preferredHeight: Theme.socialFeed.countsHeight
        liked: root.card.liked
        likeCount: root.card.likeCount
        replyCount: root.card.replyCount
        likeIcon: Theme.socialFeed.desktopIcon
        commentIcon: Theme.socialFeed.desktopIcon
        countFont: TextStyles.regular(Theme.socialFeed.countSize)
        commentTappable: true
        onLikeTapped: root.card.likeTapped()
        onCommentTapped: root.card.tapped()
    }

    DesktopCommentPreview {
        Layout.fillWidth: true
        Layout.preferredHeight: Theme.socialFeed.repliesBoxHeight
        replies: root.card.replies
        onAuthorTapped: index => root.card.replyAuthorTapped(index)
        onTapped: root.card.tapped()
    }
}
