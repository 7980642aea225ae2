pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit

// The right-hand column of the wide card: the author and time, the title (two lines), the
// text in the lines that fit what is left, the tags, the counts and the first two replies.
ColumnLayout {
    id: root

    required property string memberName
    required property string memberImage
    required property string timeLabel
    required property string title
    required property string contents
    required property list<string> tags
    required property bool liked
    required property string likeCount
    required property string replyCount
    required property list<var> replies

    signal tapped()
    signal likeTapped()
    signal memberTapped()
    signal tagTapped(string tag)
    signal replyAuthorTapped(int index)

    spacing: Theme.socialFeed.authorGap

    SocialFeedAuthorRow {
        Layout.fillWidth: true
        name: root.memberName
        image: root.memberImage
        timeLabel: root.timeLabel
        onMemberTapped: root.memberTapped()
    }

    KitText {
        objectName: "postTitle"
        Layout.fillWidth: true
        visible: root.title !== ""
        text: root.title
        font: TextStyles.bold(Theme.socialFeed.desktopTitleSize)
        wrapMode: Text.WordWrap
        maximumLineCount: 2
    }

    FittedLinesText {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: root.contents !== ""
        text: root.contents
        maxLines: 6
        textFont: TextStyles.regular(Theme.socialFeed.desktopTextSize)
    }

    Item {
        Layout.fillHeight: true
        visible: root.contents === ""
    }

    SocialFeedTagRow {
        Layout.fillWidth: true
        tags: root.tags
        textSize: Theme.socialFeed.desktopTagSize
        onTagTapped: tag => root.tagTapped(tag)
    }

    SocialFeedCounts {
        Layout.preferredHeight: Theme.socialFeed.countsHeight
        liked: root.liked
        likeCount: root.likeCount
        replyCount: root.replyCount
        likeIcon: Theme.socialFeed.desktopIcon
        commentIcon: Theme.socialFeed.desktopIcon
        countFont: TextStyles.regular(Theme.socialFeed.countSize)
        commentTappable: true
        onLikeTapped: root.likeTapped()
        onCommentTapped: root.tapped()
    }

    DesktopCommentPreview {
        Layout.fillWidth: true
        Layout.preferredHeight: Theme.socialFeed.repliesBoxHeight
        replies: root.replies
        onAuthorTapped: index => root.replyAuthorTapped(index)
        onTapped: root.tapped()
    }
}
