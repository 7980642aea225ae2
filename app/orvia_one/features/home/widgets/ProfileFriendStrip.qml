pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Home
import Orvia.Shared
import Ui.Kit

// Another member's friends in one sideways row: each friend's picture (48 px) over the name,
// centred, in at most two lines; "list_empty" when there are none. A tap opens that friend's
// profile.
Item {
    id: root

    required property UserProfileViewController view

    implicitHeight: UserProfileStyle.friendStripHeight

    KitText {
        objectName: "profileFriendsEmpty"
        anchors.centerIn: parent
        visible: list.count === 0
        text: qsTrId("list_empty")
        color: UserProfileStyle.secondaryText
    }

    ListView {
        id: list

        objectName: "profileFriendStrip"
        anchors.fill: parent
        orientation: ListView.Horizontal
        clip: true
        model: root.view.friends
        delegate: Item {
            id: cell

            required property real memberId
            required property string name
            required property string profileImage

            width: UserProfileStyle.friendCellWidth
            height: list.height

            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                width: parent.width
                spacing: UserProfileStyle.thumbGap

                FriendAvatar {
                    anchors.horizontalCenter: parent.horizontalCenter
                    imageUrl: cell.profileImage
                    size: UserProfileStyle.friendAvatarSize
                    accessibleName: cell.name
                    onTapped: root.view.openFriend(cell.memberId)
                }

                KitText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: cell.name
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    font: TextStyles.regular(UserProfileStyle.friendNameSize)
                }
            }
        }
    }
}
