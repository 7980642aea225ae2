pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Shared
import Ui.Kit

// One member of a friends list: the picture, the name and the comment (a tap on them opens the
// member's profile), then, unless the list is read-only, the buttons of the row's tab as the
// model gives them ({labelKey, action, highlighted}); a button raises actionTapped(memberId,
// action).
Item {
    id: root

    required property real memberId
    required property string name
    required property string comment
    required property string profileImage
    required property var buttons

    signal profileTapped(real memberId)
    signal actionTapped(real memberId, int action)

    implicitHeight: row.implicitHeight + 2 * Theme.home.rowPaddingV

    RowLayout {
        id: row

        anchors.fill: parent
        anchors.topMargin: Theme.home.rowPaddingV
        anchors.bottomMargin: Theme.home.rowPaddingV
        spacing: Theme.home.rowGap

        FriendAvatar {
            objectName: "friendRowAvatar"
            imageUrl: root.profileImage
            size: Theme.home.avatarSize
            accessibleName: root.name
            onTapped: root.profileTapped(root.memberId)
        }

        Item {
            Layout.fillWidth: true
            implicitHeight: texts.implicitHeight

            Column {
                id: texts

                width: parent.width
                spacing: Theme.home.commentGap

                KitText {
                    objectName: "friendRowName"
                    width: parent.width
                    text: root.name
                    font: TextStyles.semiBold(Theme.home.nameSize)
                }

                KitText {
                    width: parent.width
                    visible: root.comment !== ""
                    text: root.comment
                    font: TextStyles.regular(Theme.home.commentSize)
                    color: Theme.home.hint
                }
            }

            // For the pointer only: the picture beside it, named by the member, is the
            // keyboard's and a screen reader's way to the same profile.
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                Accessible.ignored: true
                onClicked: root.profileTapped(root.memberId)
            }
        }

        Row {
            spacing: Theme.home.buttonGap

            Repeater {
                model: root.buttons

                FriendActionButton {
                    required property var modelData

                    objectName: "friendRowButton"
                    label: qsTrId(modelData.labelKey)
                    highlighted: modelData.highlighted
                    buttonColor: modelData.highlighted ? Theme.brand : Theme.home.rowButton
                    onTapped: root.actionTapped(root.memberId, modelData.action)
                }
            }
        }
    }
}
