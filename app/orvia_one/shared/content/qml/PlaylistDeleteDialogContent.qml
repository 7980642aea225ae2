pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// The body of a playlist deletion's question: the question, and below it the line that also
// deletes the linked service copy, ticked by a tap anywhere on it.
Column {
    id: root

    // The choice is the asking handler's: it may be gone while the dialog's content is still
    // being taken down, and the texts then read nothing.
    required property PlaylistDeleteChoice choice
    property OrviaDialogRequest request

    spacing: Theme.moreSheet.deleteRowGap

    KitText {
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: root.choice?.message ?? ""
        color: Theme.textSecondary
        font: TextStyles.regular(Theme.dialogMessageSize)
    }

    OrviaGestureDetector {
        objectName: "playlistDeleteLinkedRow"
        width: root.width
        implicitHeight: linkedRow.implicitHeight
        behavior: OrviaGestureDetector.Opaque
        mouseCursor: Theme.buttonCursor
        onTap: root.choice?.toggle()

        Row {
            id: linkedRow

            spacing: Theme.moreSheet.deleteRowGap

            OrviaCheckboxIcon {
                objectName: "playlistDeleteLinkedBox"
                anchors.verticalCenter: parent.verticalCenter
                size: Theme.moreSheet.deleteCheckSize
                isChecked: root.choice?.checked ?? false
            }

            KitText {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: root.choice?.linkedText ?? ""
                color: Theme.textSecondary
                font: TextStyles.regular(Theme.dialogMessageSize)
            }
        }
    }
}
