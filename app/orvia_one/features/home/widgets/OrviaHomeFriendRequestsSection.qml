pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Home

// The received friend requests heading the home feed: a header counting them with its
// view-all, then a row of avatars with the members' names; nothing while none is listed.
Column {
    id: root

    required property OrviaHomeFriendRequests requests

    objectName: "friendRequestsSection"
    visible: root.requests.shown
    height: root.requests.shown ? implicitHeight : 0

    SectionHeader {
        width: root.width
        title: qsTrId("friend_requests_count").arg(root.requests.members.count)
        actionText: qsTrId("view_all")
        hasAction: true
        onAction: root.requests.blocToOpenAll()
    }

    ListView {
        objectName: "friendRequestsRow"
        width: root.width
        height: Theme.home.requestsRowHeight
        orientation: ListView.Horizontal
        leftMargin: Theme.home.requestsSidePadding
        rightMargin: Theme.home.requestsSidePadding
        spacing: Theme.home.requestGap
        clip: true
        model: root.requests.members
        delegate: Column {
            id: request

            required property var memberId
            required property string name
            required property string profileImage

            width: Theme.home.requestColumnWidth
            spacing: Theme.home.requestNameGap

            FriendAvatar {
                anchors.horizontalCenter: parent.horizontalCenter
                imageUrl: request.profileImage
                size: Theme.home.avatarSize
                accessibleName: request.name
                onTapped: root.requests.blocToOpenProfile(request.memberId)
            }

            KitText {
                width: parent.width
                text: request.name
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                font: TextStyles.regular(Theme.home.requestNameSize)
            }
        }
    }
}
