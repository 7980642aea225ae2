pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The desktop card's replies: the first two, or "no_comments" (a tap opens the post).
Item {
    id: root

    required property list<var> replies

    signal authorTapped(int index)
    signal tapped()

    OrviaGestureDetector {
        behavior: OrviaGestureDetector.Opaque
        objectName: "noComments"
        visible: root.replies.length === 0
        width: none.implicitWidth
        height: none.implicitHeight
        onTap: root.tapped()

        KitText {
            id: none

            text: qsTrId("no_comments")
            font: TextStyles.regular(Theme.socialFeed.replyTextSize)
            color: Theme.socialFeed.grey
        }
    }

    Column {
        width: root.width
        spacing: Theme.socialFeed.authorGap

        Repeater {
            model: root.replies

            delegate: DesktopCommentRow {
                required property var modelData
                required property int index

                width: root.width
                reply: modelData
                onAuthorTapped: root.authorTapped(index)
                onTapped: root.tapped()
            }
        }
    }
}
