pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Features.Home
import Orvia.Shared
import Ui.Kit

// The profile's wide header: a 300 px column with the avatar (and, for the own profile, the
// edit pill at its bottom), then the name row with the grade and the action (the "logout" pill
// of the own profile, the friend button of another member), the own e-mail, the comment, the
// gallery strip and the three counts. The row is 732 × 427 at its own size; a narrower place
// shows that same row scaled down to its width, from the top centre, never a re-flowed one.
Item {
    id: root

    required property UserProfileViewController view

    signal imagesRequested(var images, int index)

    readonly property real scaleFactor: Math.min(1, root.width / UserProfileStyle.headerWidth)

    implicitHeight: UserProfileStyle.headerHeight * root.scaleFactor

    Item {
        id: wide

        objectName: "profileHeaderRow"
        width: Math.max(root.width, UserProfileStyle.headerWidth)
        height: UserProfileStyle.headerHeight
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        scale: root.scaleFactor
        transformOrigin: Item.Top

        Item {
            id: avatarColumn

            width: UserProfileStyle.avatarColumn
            height: parent.height

            FriendAvatar {
                objectName: "profileAvatar"
                imageUrl: root.view.profileImage
                size: UserProfileStyle.avatarColumn
                largePlaceholder: true
                tappable: root.view.profileImage !== ""
                accessibleName: root.view.name
                onTapped: root.imagesRequested([root.view.profileImage], 0)
            }

            DesktopPillButton {
                objectName: "profileEditPill"
                anchors.bottom: parent.bottom
                width: Math.min(implicitWidth, UserProfileStyle.avatarColumn)
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.view.isOwnProfile
                label: qsTrId("profile_edit_title")
                maxWidth: UserProfileStyle.avatarColumn
                onTapped: root.view.openEditProfile()
            }
        }

        ColumnLayout {
            anchors.left: avatarColumn.right
            anchors.leftMargin: UserProfileStyle.columnGap
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            spacing: UserProfileStyle.lineGap

            RowLayout {
                Layout.fillWidth: true
                spacing: UserProfileStyle.lineGap

                KitText {
                    objectName: "profileName"
                    Layout.fillWidth: implicitWidth > width
                    Layout.maximumWidth: implicitWidth
                    Layout.fillHeight: false
                    text: root.view.name
                    font: TextStyles.bold(UserProfileStyle.nameSize)
                }

                AppImage {
                    objectName: "profileGrade"
                    visible: root.view.isOwnProfile
                    Layout.preferredWidth: UserProfileStyle.gradeSize
                    Layout.preferredHeight: UserProfileStyle.gradeSize
                    path: root.view.gradeIcon
                }

                DesktopPillButton {
                    objectName: "profileLogout"
                    visible: root.view.isOwnProfile
                    label: qsTrId("logout")
                    fill: UserProfileStyle.darkPill
                    borderColor: UserProfileStyle.pillBorder
                    borderWidth: 1
                    onTapped: root.view.logout()
                }

                FriendActionButton {
                    objectName: "profileFriendButton"
                    visible: !root.view.isOwnProfile
                    label: qsTrId(root.view.friendActionLabelKey)
                    paddingH: UserProfileStyle.friendButtonPaddingH
                    paddingV: UserProfileStyle.friendButtonPaddingV
                    fontSize: UserProfileStyle.friendButtonTextSize
                    radius: UserProfileStyle.friendButtonRadius
                    opacity: root.view.actionInProgress ? 0.5 : 1
                    onTapped: root.view.friendAction()
                }

                Item {
                    Layout.fillWidth: true
                }
            }

            KitText {
                objectName: "profileEmail"
                Layout.fillWidth: true
                visible: root.view.email !== ""
                text: root.view.email
                color: UserProfileStyle.secondaryText
                font: TextStyles.regular(UserProfileStyle.emailSize)
            }

            KitText {
                objectName: "profileComment"
                Layout.fillWidth: true
                visible: root.view.comment !== ""
                text: root.view.comment
                maximumLineCount: 3
                wrapMode: Text.Wrap
                font: TextStyles.regular(UserProfileStyle.commentSize)
            }

            ListView {
                objectName: "profileGallery"
                Layout.fillWidth: true
                Layout.preferredHeight: UserProfileStyle.thumbSize
                visible: root.view.gallery.length > 0
                orientation: ListView.Horizontal
                spacing: UserProfileStyle.thumbGap
                clip: true
                model: root.view.gallery
                delegate: OrviaNetworkImage {
                    id: thumb

                    required property string modelData
                    required property int index

                    width: UserProfileStyle.thumbSize
                    height: UserProfileStyle.thumbSize
                    url: thumb.modelData
                    decodeWidth: UserProfileStyle.thumbSize
                    fit: Image.PreserveAspectCrop

                    OrviaTapArea {
                        anchors.fill: parent
                        accessibleName: qsTrId("feed_picture") + " " + (thumb.index + 1)
                        onTap: root.imagesRequested(root.view.gallery, thumb.index)
                    }
                }
            }

            Item {
                Layout.fillHeight: true
            }

            DesktopProfileStatsBar {
                objectName: "profileStats"
                Layout.fillWidth: true
                view: root.view
            }
        }
    }
}
