pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A plain text button of the playlist screens ("done", "delete", "cancel"): the translation of
// `labelKey`, white while enabled and grey when not.
OrviaInkWell {
    id: root

    required property string labelKey
    property int textSize: Theme.playlistEdit.tracksTextSize

    implicitWidth: label.implicitWidth + 2 * Theme.playlistEdit.donePadding
    implicitHeight: label.implicitHeight + Theme.playlistEdit.donePadding
    mouseCursor: root.enabled ? Theme.buttonCursor : Qt.ArrowCursor

    KitText {
        id: label

        anchors.centerIn: parent
        text: qsTrId(root.labelKey)
        font: TextStyles.semiBold(root.textSize)
        color: root.enabled ? Theme.textPrimary : Theme.textSecondary
    }
}
