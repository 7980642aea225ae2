pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Home
import Orvia.Shared
import Ui.Kit

// One reply of a post's thread (a row of SocialFeedCommentModel): the member's picture, name
// and time, the text, the action line (reply always; edit and delete for the member's own)
// and, for a reply with answers, the toggle that unfolds them as the rows below it, indented
// once more per level.
Item {
    id: root

    required property SocialFeedDetailView view
    required property var replyId
    required property int depth
    required property string memberName
    required property string memberImage
    required property string timeText
    required property string text
    required property string contents
    required property bool canEdit
    required property bool canDelete
    required property int answerCount
    required property string toggleText

    objectName: "feedCommentTile"
    implicitHeight: body.implicitHeight + 2 * Theme.socialFeed.authorGap

    FriendAvatar {
        id: avatar

        x: Theme.socialFeed.commentPadding + root.depth * Theme.socialFeed.commentIndent
        y: Theme.socialFeed.authorGap
        size: Theme.socialFeed.commentAvatar
        imageUrl: root.memberImage
        tappable: false
    }

    Column {
        id: body

        anchors.left: avatar.right
        anchors.leftMargin: Theme.socialFeed.authorGap
        anchors.right: parent.right
        anchors.rightMargin: Theme.socialFeed.commentPadding
        y: Theme.socialFeed.authorGap
        spacing: Theme.socialFeed.countGap

        Row {
            spacing: Theme.socialFeed.authorGap

            KitText {
                objectName: "commentName"
                text: root.memberName
                font: TextStyles.semiBold(Theme.socialFeed.replyTextSize)
            }

            KitText {
                objectName: "commentTime"
                anchors.verticalCenter: parent.verticalCenter
                text: root.timeText
                font: TextStyles.regular(Theme.socialFeed.timeSize)
                color: Theme.socialFeed.grey
            }
        }

        KitText {
            objectName: "commentText"
            width: parent.width
            text: root.text
            font: TextStyles.regular(Theme.socialFeed.replyTextSize)
            wrapMode: Text.WordWrap
        }

        Row {
            spacing: Theme.socialFeed.commentActionGap

            SocialFeedTextAction {
                objectName: "commentReply"
                text: qsTrId("feed_replise_add")
                onTap: root.view.startReply(root.replyId, root.memberName)
            }

            SocialFeedTextAction {
                objectName: "commentEdit"
                visible: root.canEdit
                text: qsTrId("modify")
                onTap: root.view.startEdit(root.replyId, root.contents)
            }

            SocialFeedTextAction {
                objectName: "commentDelete"
                visible: root.canDelete
                text: qsTrId("delete")
                onTap: root.view.confirmDelete(root.replyId)
            }
        }

        SocialFeedTextAction {
            objectName: "commentToggle"
            visible: root.answerCount > 0
            text: root.toggleText
            color: Theme.brand
            onTap: root.view.replies.toggleAnswers(root.replyId)
        }
    }
}
