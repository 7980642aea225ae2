pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Home

// The profile editor's layout: the app bar with "done", the avatar with its edit badge, the
// nickname with its check, the comment, the gallery strip, the new password and the
// withdrawal link, in one scrolling column inside the content margins. Every rule is the
// editor's; the fields hand each edit to it and show the text it keeps.
Item {
    id: root

    required property EditProfileScreen editor

    readonly property real gutter: OrviaCardMetrics.contentGapOf(root.Window.width)

    OrviaAppBar {
        id: bar

        // Its rows keep the window's side gap of their own; the bar keeps it too.
        gutter: root.gutter
        width: parent.width
        height: Theme.home.appBarHeight
        showLeading: true
        leading: OrviaIconButton {
            objectName: "editProfileBack"
            iconPath: "assets/images/png/arrow_ico3.png"
            onTap: root.editor.blocToBack()
        }
        actions: [
            OrviaInkWell {
                objectName: "editProfileDone"
                implicitWidth: doneText.implicitWidth + 2 * EditProfileStyle.donePadding
                implicitHeight: bar.height
                enabled: !root.editor.saving
                onTap: root.editor.blocToSave()

                KitText {
                    id: doneText

                    anchors.centerIn: parent
                    text: qsTrId("done")
                    font: TextStyles.semiBold(EditProfileStyle.doneSize)
                    color: root.editor.saving ? EditProfileStyle.doneIdle : Theme.brand
                }
            }
        ]
    }

    Flickable {
        id: scroller

        objectName: "editProfileScroll"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.implicitHeight + EditProfileStyle.bottomGap
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column

            x: root.gutter
            width: scroller.width - 2 * root.gutter
            spacing: EditProfileStyle.sectionGap

            Item {
                objectName: "editProfileAvatar"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: EditProfileStyle.sectionGap
                implicitWidth: EditProfileStyle.avatarSize
                implicitHeight: EditProfileStyle.avatarSize

                FriendAvatar {
                    anchors.fill: parent
                    visible: !root.editor.hasPickedAvatar
                    imageUrl: root.editor.profileImage
                    size: EditProfileStyle.avatarSize
                    largePlaceholder: true
                    tappable: false
                }

                RoundedClip {
                    anchors.fill: parent
                    circle: true
                    visible: root.editor.hasPickedAvatar

                    Image {
                        objectName: "editProfilePickedAvatar"
                        anchors.fill: parent
                        fillMode: Image.PreserveAspectCrop
                        sourceSize.width: EditProfileStyle.avatarSize
                        source: root.editor.pickedAvatarSource
                    }
                }

                AppImage {
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    width: EditProfileStyle.editBadgeSize
                    height: EditProfileStyle.editBadgeSize
                    path: "assets/images/png/edit_ico.png"
                }

                OrviaInkWell {
                    objectName: "editProfileAvatarTap"
                    anchors.fill: parent
                    circular: true
                    accessibleName: qsTrId("profile_edit_title")
                    onTap: root.editor.blocToPickAvatar()
                }
            }

            PcEditProfileSection {
                Layout.fillWidth: true
                titleKey: "signup_nickname"
                counterText: root.editor.nameCounter

                RowLayout {
                    width: parent.width
                    spacing: EditProfileStyle.galleryGap

                    OrviaTextField {
                        objectName: "editProfileName"
                        Layout.fillWidth: true
                        boxed: true
                        counterText: ""
                        text: root.editor.name
                        onTextEdited: root.editor.blocToEditName(text)
                    }

                    OrviaInkWell {
                        objectName: "editProfileCheckName"
                        Layout.fillHeight: true
                        implicitWidth: checkText.implicitWidth + 2 * EditProfileStyle.donePadding
                        accessibleName: checkText.text
                        onTap: root.editor.blocToCheckNickname()

                        KitText {
                            id: checkText

                            anchors.centerIn: parent
                            text: qsTrId("signup_check_dup")
                            font: TextStyles.semiBold(EditProfileStyle.titleSize)
                            color: Theme.brand
                        }
                    }
                }
            }

            PcEditProfileSection {
                Layout.fillWidth: true
                titleKey: "profile_edit_comment"
                counterText: root.editor.commentCounter

                TextArea {
                    objectName: "editProfileComment"
                    width: parent.width
                    height: Math.max(implicitHeight, commentMetrics.height * EditProfileStyle.commentLines
                        + topPadding + bottomPadding)
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    color: Theme.textPrimary
                    selectionColor: Theme.brand
                    placeholderText: qsTrId("profile_edit_comment_hint")
                    placeholderTextColor: FieldStyle.boxedHint
                    font: TextStyles.regular(Theme.field.textSize)
                    leftPadding: Theme.field.boxedPaddingHorizontal
                    rightPadding: Theme.field.boxedPaddingHorizontal
                    topPadding: Theme.field.boxedPaddingVertical
                    bottomPadding: Theme.field.boxedPaddingVertical
                    text: root.editor.comment
                    onTextChanged: root.editor.blocToEditComment(text)
                    background: Rectangle {
                        radius: FieldStyle.boxedRadius
                        color: FieldStyle.boxedFill
                        border.width: 1
                        border.color: FieldStyle.boxedBorder
                    }

                    FontMetrics {
                        id: commentMetrics

                        font: TextStyles.regular(Theme.field.textSize)
                    }
                }
            }

            PcEditProfileSection {
                Layout.fillWidth: true
                titleKey: "profile_edit_photo_title"

                Flickable {
                    objectName: "editProfileGallery"
                    width: parent.width
                    height: EditProfileStyle.galleryHeight
                    contentWidth: strip.width
                    contentHeight: strip.height
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true

                    Row {
                        id: strip

                        spacing: EditProfileStyle.galleryGap

                        PcEditProfileAddGalleryTile {
                            onTap: root.editor.blocToAddGalleryImage()
                        }

                        Repeater {
                            model: root.editor.gallery

                            PcEditProfileGalleryThumb {
                                onRemoveRequested: root.editor.blocToRemoveGalleryImage(url)
                            }
                        }
                    }
                }
            }

            PcEditProfileSection {
                Layout.fillWidth: true
                titleKey: "login_password"

                OrviaTextField {
                    objectName: "editProfilePassword"
                    width: parent.width
                    boxed: true
                    passwordMode: true
                    counterText: ""
                    placeholderText: qsTrId("profile_edit_password_hint")
                    onTextEdited: root.editor.blocToEditPassword(text)
                }
            }

            UnderlineText {
                objectName: "editProfileWithdraw"
                Layout.alignment: Qt.AlignLeft
                text: qsTrId("profile_edit_withdraw")
                font: TextStyles.regular(EditProfileStyle.linkSize)
                onTap: root.editor.blocToWithdraw()
            }
        }
    }
}
