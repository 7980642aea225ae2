pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Home
import Ui.Kit

// The comment field of a post's page: while answering or editing a reply, a line saying so
// with a close mark that cancels; the one-line field and the send button, which does nothing
// while a reply is being sent. Only the button sends; a reply the cloud took empties the field
// and takes the focus away, a refused one leaves the text as it was.
Column {
    id: root

    required property SocialFeedDetailView view

    signal focused()

    function focusField() {
        field.forceActiveFocus()
    }

    spacing: Theme.socialFeed.authorGap

    Connections {
        target: root.view

        function onFieldRequested(text) {
            field.text = text
            field.cursorPosition = text.length
            field.forceActiveFocus()
        }
        function onFieldCleared() {
            field.clear()
            field.focus = false
        }
    }

    Item {
        width: parent.width
        height: visible ? target.implicitHeight : 0
        visible: root.view.targetText !== ""

        KitText {
            id: target

            objectName: "commentTarget"
            anchors.left: parent.left
            anchors.right: close.left
            text: root.view.targetText
            font: TextStyles.regular(Theme.socialFeed.replyTextSize)
            color: Theme.socialFeed.grey
            elide: Text.ElideRight
        }

        OrviaIconButton {
            id: close

            objectName: "commentTargetClose"
            anchors.right: parent.right
            anchors.verticalCenter: target.verticalCenter
            iconSize: Theme.socialFeed.timeSize
            iconPath: "assets/images/png/icon_clo.png"
            onTap: root.view.cancelReply()
        }
    }

    Row {
        width: parent.width
        spacing: Theme.socialFeed.authorGap

        OrviaTextField {
            id: field

            objectName: "commentField"
            width: parent.width - send.width - parent.spacing
            height: Theme.socialFeed.commentFieldHeight
            boxed: true
            placeholderText: qsTrId("replies_hint")
            onActiveFocusChanged: if (activeFocus) root.focused()
        }

        OrviaActionButton {
            id: send

            objectName: "commentSend"
            width: implicitWidth + 2 * Theme.socialFeed.panelPadding
            height: Theme.socialFeed.commentFieldHeight
            label: qsTrId("registration")
            enabled: root.view.canSend
            onTap: root.view.submit(field.text)
        }
    }
}
