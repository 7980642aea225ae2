pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A post's heart with its like count (one tap target) and its reply mark with the reply
// count, tappable on the desktop cards only.
Row {
    id: root

    required property bool liked
    required property string likeCount
    required property string replyCount
    required property real likeIcon
    required property real commentIcon
    required property font countFont
    property bool commentTappable: false

    signal likeTapped()
    signal commentTapped()

    spacing: Theme.socialFeed.cardGap / 2

    OrviaGestureDetector {
        behavior: OrviaGestureDetector.Opaque
        objectName: "postLike"
        width: likeRow.implicitWidth
        height: likeRow.implicitHeight
        onTap: root.likeTapped()
        Accessible.role: Accessible.Button
        Accessible.ignored: !visible
        Accessible.name: qsTrId("feed_like")
        Accessible.checkable: true
        Accessible.checked: root.liked
        Accessible.onPressAction: root.likeTapped()

        Row {
            id: likeRow

            spacing: Theme.socialFeed.countGap

            AppImage {
                width: root.likeIcon
                height: root.likeIcon
                path: root.liked ? "assets/images/png/home_like_ico_on.png"
                                 : "assets/images/png/home_like_ico.png"
            }

            KitText {
                objectName: "postLikeCount"
                anchors.verticalCenter: parent.verticalCenter
                text: root.likeCount
                font: root.countFont
            }
        }
    }

    OrviaGestureDetector {
        behavior: OrviaGestureDetector.Opaque
        objectName: "postComments"
        width: commentRow.implicitWidth
        height: commentRow.implicitHeight
        enabled: root.commentTappable
        onTap: root.commentTapped()
        Accessible.role: Accessible.Button
        Accessible.ignored: !visible
        Accessible.name: qsTrId("feed_comments")
        Accessible.onPressAction: root.commentTapped()

        Row {
            id: commentRow

            spacing: Theme.socialFeed.countGap

            AppImage {
                width: root.commentIcon
                height: root.commentIcon
                path: "assets/images/png/home_comment_icon.png"
                tint: Theme.textPrimary
            }

            KitText {
                anchors.verticalCenter: parent.verticalCenter
                text: root.replyCount
                font: root.countFont
            }
        }
    }
}
