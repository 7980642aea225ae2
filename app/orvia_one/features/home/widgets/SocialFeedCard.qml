pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Features.Home
import Ui.Kit

// One post of the members' feed, in the layout its width calls for: at phone width the author,
// the pictures, the title, text, tags, counts and the first reply; from 498 a compact panel
// with a 450 square picture and boxes of fixed heights; from 1047 a wide panel with the
// picture on the left and DesktopMeta on the right. The card keeps no state: its taps go out
// as signals (the card, a picture, the reply mark or the replies: tapped()).
//
// The layouts and the pictures come from Repeaters of one or none, where a Loader would refuse
// this file's bound components (Qt 6.4); a layout takes the card's width.
Item {
    id: root

    required property string memberName
    required property string memberImage
    required property string timeLabel
    required property string title
    required property string contents
    required property list<string> imageUrls
    required property string mediaType
    required property bool liked
    required property string likeCount
    required property string replyCount
    required property list<string> tags
    required property list<var> replies
    required property string firstReplyText

    readonly property int layout: SocialFeedRules.layoutOf(root.width)

    signal tapped()
    signal likeTapped()
    signal memberTapped()
    signal tagTapped(string tag)
    signal replyAuthorTapped(int index)

    objectName: "socialFeedCard"
    implicitHeight: body.childrenRect.height

    Item {
        id: body

        width: root.width

        Repeater {
            model: 1
            delegate: root.layout === 2 ? wide : root.layout === 1 ? compact : phone
        }
    }

    Component {
        id: desktopImage

        Item {
            implicitWidth: Theme.socialFeed.imageSize
            implicitHeight: Theme.socialFeed.imageSize

            DesktopImagePlaceholder {
                visible: root.imageUrls.length === 0
                mediaType: root.mediaType
                onTapped: root.tapped()
            }

            Repeater {
                model: root.imageUrls.length > 0 ? 1 : 0

                SocialFeedImageCarousel {
                    imageUrls: root.imageUrls
                    mediaType: root.mediaType
                    size: Theme.socialFeed.imageSize
                    onImageTapped: root.tapped()
                }
            }
        }
    }

    Component {
        id: phone

        OrviaGestureDetector {
            width: parent ? parent.width : 0
            behavior: OrviaGestureDetector.Opaque
            objectName: "phoneCard"
            implicitHeight: phoneColumn.implicitHeight + 2 * Theme.socialFeed.phonePadding
            onTap: root.tapped()

            // The pictures take the whole width; the rest keeps a margin at each side.
            ColumnLayout {
                id: phoneColumn

                y: Theme.socialFeed.phonePadding
                width: parent.width
                spacing: Theme.socialFeed.authorGap

                SocialFeedAuthorRow {
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.socialFeed.phonePadding
                    Layout.rightMargin: Theme.socialFeed.phonePadding
                    name: root.memberName
                    image: root.memberImage
                    timeLabel: root.timeLabel
                    onMemberTapped: root.memberTapped()
                }

                Repeater {
                    model: root.imageUrls.length > 0 ? 1 : 0

                    SocialFeedImageCarousel {
                        Layout.alignment: Qt.AlignHCenter
                        imageUrls: root.imageUrls
                        mediaType: root.mediaType
                        onImageTapped: root.tapped()
                    }
                }

                KitText {
                    objectName: "postTitle"
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.socialFeed.phonePadding
                    Layout.rightMargin: Theme.socialFeed.phonePadding
                    visible: root.title !== ""
                    text: root.title
                    font: TextStyles.bold(Theme.socialFeed.phoneTitleSize)
                }

                KitText {
                    objectName: "postContents"
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.socialFeed.phonePadding
                    Layout.rightMargin: Theme.socialFeed.phonePadding
                    visible: root.contents !== ""
                    text: root.contents
                    font: TextStyles.regular(Theme.socialFeed.phoneTextSize)
                    wrapMode: Text.WordWrap
                    maximumLineCount: 3
                }

                SocialFeedTagRow {
                    Layout.fillWidth: true
                    visible: root.tags.length > 0
                    Layout.leftMargin: Theme.socialFeed.phonePadding
                    Layout.rightMargin: Theme.socialFeed.phonePadding
                    wraps: true
                    tags: root.tags
                    textSize: Theme.socialFeed.phoneTagSize
                    onTagTapped: tag => root.tagTapped(tag)
                }

                SocialFeedCounts {
                    Layout.leftMargin: Theme.socialFeed.phonePadding
                    liked: root.liked
                    likeCount: root.likeCount
                    replyCount: root.replyCount
                    likeIcon: Theme.socialFeed.phoneLikeIcon
                    commentIcon: Theme.socialFeed.phoneCommentIcon
                    countFont: TextStyles.regular(Theme.socialFeed.phoneTextSize)
                    onLikeTapped: root.likeTapped()
                }

                CommentPreview {
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.socialFeed.phonePadding
                    Layout.rightMargin: Theme.socialFeed.phonePadding
                    visible: root.replies.length > 0
                    replyImage: root.replies.length > 0 ? root.replies[0].image : ""
                    styledText: root.firstReplyText
                }
            }
        }
    }

    Component {
        id: compact

        Item {
            width: parent ? parent.width : 0
            implicitHeight: compactPanel.height

            OrviaGestureDetector {
                id: compactPanel

                behavior: OrviaGestureDetector.Opaque
                objectName: "compactCard"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Theme.socialFeed.compactWidth
                height: compactColumn.implicitHeight
                onTap: root.tapped()

                Rectangle {
                    anchors.fill: parent
                    color: Theme.socialFeed.panel
                }

                Column {
                    id: compactColumn

                    x: (parent.width - Theme.socialFeed.imageSize) / 2
                    width: Theme.socialFeed.imageSize
                    spacing: Theme.socialFeed.authorGap

                    SocialFeedAuthorRow {
                        width: parent.width
                        height: Theme.socialFeed.authorStripHeight
                        name: root.memberName
                        image: root.memberImage
                        timeLabel: root.timeLabel
                        onMemberTapped: root.memberTapped()
                    }

                    Repeater {
                        model: 1
                        delegate: desktopImage
                    }

                    KitText {
                        objectName: "postTitle"
                        width: parent.width
                        height: Theme.socialFeed.titleBoxHeight
                        verticalAlignment: Text.AlignVCenter
                        text: root.title
                        font: TextStyles.bold(Theme.socialFeed.desktopTitleSize)
                    }

                    FittedLinesText {
                        width: parent.width
                        height: Theme.socialFeed.textBoxHeight
                        text: root.contents
                        maxLines: 3
                        textFont: TextStyles.regular(Theme.socialFeed.desktopTextSize)
                    }

                    SocialFeedTagRow {
                        width: parent.width
                        tags: root.tags
                        textSize: Theme.socialFeed.desktopTagSize
                        onTagTapped: tag => root.tagTapped(tag)
                    }

                    SocialFeedCounts {
                        height: Theme.socialFeed.countsHeight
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
                        width: parent.width
                        height: Theme.socialFeed.repliesBoxHeight
                        replies: root.replies
                        onAuthorTapped: index => root.replyAuthorTapped(index)
                        onTapped: root.tapped()
                    }
                }
            }
        }
    }

    Component {
        id: wide

        Item {
            width: parent ? parent.width : 0
            implicitHeight: Theme.socialFeed.wideHeight

            OrviaGestureDetector {
                behavior: OrviaGestureDetector.Opaque
                objectName: "wideCard"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Theme.socialFeed.wideWidth
                height: Theme.socialFeed.wideHeight
                onTap: root.tapped()

                Rectangle {
                    anchors.fill: parent
                    color: Theme.socialFeed.panel
                }

                Item {
                    id: wideImage

                    x: Theme.socialFeed.panelPadding
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: wideImage.childrenRect.width
                    implicitHeight: wideImage.childrenRect.height

                    Repeater {
                        model: 1
                        delegate: desktopImage
                    }
                }

                DesktopMeta {
                    x: parent.width - Theme.socialFeed.panelPadding - width
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.socialFeed.metaWidth
                    height: Theme.socialFeed.imageSize
                    memberName: root.memberName
                    memberImage: root.memberImage
                    timeLabel: root.timeLabel
                    title: root.title
                    contents: root.contents
                    tags: root.tags
                    liked: root.liked
                    likeCount: root.likeCount
                    replyCount: root.replyCount
                    replies: root.replies
                    onTapped: root.tapped()
                    onLikeTapped: root.likeTapped()
                    onMemberTapped: root.memberTapped()
                    onTagTapped: tag => root.tagTapped(tag)
                    onReplyAuthorTapped: index => root.replyAuthorTapped(index)
                }
            }
        }
    }
}
