pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Shell
import Orvia.Shared

// The signed-in member under the logo: the picture and, in the wide layout, the name and the
// grade icon; a click opens the member's profile. Signed out it shows nothing, or an empty gap
// in the narrow layout.
Item {
    id: root

    required property PcUserRowController row
    required property bool compact

    objectName: "userRow"
    implicitHeight: root.row.signedIn ? ShellStyle.userAvatarSize + ShellStyle.userRowGap
                                      : root.compact ? ShellStyle.userRowGap : 0

    OrviaGestureDetector {
        objectName: "userRowTap"
        anchors.fill: parent
        visible: root.row.signedIn
        enabled: root.row.tappable
        behavior: OrviaGestureDetector.Opaque
        Accessible.role: Accessible.Button
        Accessible.ignored: !visible
        Accessible.name: root.row.userName
        Accessible.focusable: true
        Accessible.onPressAction: tap()
        onTap: root.row.blocToOpenProfile()
    }

    FriendAvatar {
        id: avatar

        objectName: "userAvatar"
        x: root.compact ? (root.width - width) / 2 : 0
        y: root.compact ? ShellStyle.userRowGap : 0
        size: ShellStyle.userAvatarSize
        visible: root.row.signedIn
        imageUrl: root.row.profileImage
        // The row's own tap opens the profile.
        tappable: false
    }

    Text {
        objectName: "userName"
        anchors.left: avatar.right
        anchors.right: grade.left
        anchors.leftMargin: ShellStyle.userNameGap
        anchors.rightMargin: ShellStyle.gradeGap
        anchors.verticalCenter: avatar.verticalCenter
        visible: root.row.signedIn && !root.compact
        text: root.row.userName
        textFormat: Text.PlainText
        font: TextStyles.bold(16)
        color: Theme.textPrimary
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    AppImage {
        id: grade

        objectName: "userGrade"
        anchors.right: parent.right
        anchors.verticalCenter: avatar.verticalCenter
        width: ShellStyle.gradeIconSize
        height: ShellStyle.gradeIconSize
        visible: root.row.signedIn && !root.compact
        path: root.row.gradeIcon
    }
}
