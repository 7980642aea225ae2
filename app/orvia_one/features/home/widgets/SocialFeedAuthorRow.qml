pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Ui.Kit

// A post's author: the picture and name, one tap target up to the time label at the right
// end, which says how long ago the post was published.
Item {
    id: root

    required property string name
    required property string image
    required property string timeLabel

    signal memberTapped()

    implicitHeight: Theme.socialFeed.avatarSize

    OrviaGestureDetector {
        behavior: OrviaGestureDetector.Opaque
        objectName: "postAuthor"
        anchors.left: parent.left
        anchors.right: time.left
        height: parent.height
        onTap: root.memberTapped()
        Accessible.role: Accessible.Button
        Accessible.ignored: !visible
        Accessible.name: root.name
        Accessible.onPressAction: root.memberTapped()

        FriendAvatar {
            id: avatar

            anchors.verticalCenter: parent.verticalCenter
            size: Theme.socialFeed.avatarSize
            imageUrl: root.image
            tappable: false
        }

        KitText {
            anchors.left: avatar.right
            anchors.leftMargin: Theme.socialFeed.authorGap
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.name
            font: TextStyles.semiBold(Theme.socialFeed.nameSize)
        }
    }

    KitText {
        id: time

        objectName: "postTime"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.timeLabel
        font: TextStyles.regular(Theme.socialFeed.timeSize)
        color: Theme.socialFeed.grey
    }
}
