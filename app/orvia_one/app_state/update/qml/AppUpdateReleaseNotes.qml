pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit

// The release notes of an update, one line per row, in a bordered box that scrolls.
Rectangle {
    id: root

    required property list<string> lines

    implicitHeight: Math.min(notes.contentHeight + 2 * Theme.dialogTitleGap,
                             Theme.updateNotesMaxHeight)
    color: "transparent"
    border.color: Theme.divider
    radius: Theme.dialogButtonRadius

    ListView {
        id: notes

        objectName: "appUpdateNotes"
        anchors.fill: parent
        anchors.margins: Theme.dialogTitleGap
        clip: true
        model: root.lines

        delegate: Text {
            required property string modelData

            width: ListView.view.width
            text: modelData
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.textSecondary
            font: TextStyles.regular(Theme.dialogMessageSize)
        }
    }
}
