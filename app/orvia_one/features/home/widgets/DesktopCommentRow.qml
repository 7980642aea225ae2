pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// One reply of a desktop card: the author's picture and name (opening the author's profile
// when the reply has a member), and below, under the name, the reply on one line.
OrviaGestureDetector {
    id: root

    required property var reply

    signal authorTapped()
    signal tapped()

    behavior: OrviaGestureDetector.Opaque
    objectName: "desktopCommentRow"
    implicitHeight: column.implicitHeight
    onTap: root.tapped()

    Column {
        id: column

        width: root.width
        spacing: Theme.socialFeed.countGap / 2

        OrviaGestureDetector {
            behavior: OrviaGestureDetector.Opaque
            objectName: "commentAuthor"
            width: authorRow.implicitWidth
            height: authorRow.implicitHeight
            enabled: root.reply.memberId !== 0
            onTap: root.authorTapped()

            Row {
                id: authorRow

                spacing: Theme.socialFeed.authorGap

                FriendAvatar {
                    size: Theme.socialFeed.desktopReplyAvatar
                    imageUrl: root.reply.image
                    tappable: false
                }

                KitText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.reply.name
                    font: TextStyles.semiBold(Theme.socialFeed.replyTextSize)
                }
            }
        }

        KitText {
            x: Theme.socialFeed.desktopReplyAvatar + Theme.socialFeed.authorGap
            width: root.width - x
            text: root.reply.text
            font: TextStyles.regular(Theme.socialFeed.replyTextSize)
        }
    }
}
