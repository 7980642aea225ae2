pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The feed upload choice of a new playlist: the checkbox (checked when `value` and enabled) and
// "more_feed". Disabled (a private playlist) it is drawn at 40 % and grey, and takes no tap.
OrviaGestureDetector {
    id: root

    required property bool value
    required property bool allowed

    signal toggled(bool value)

    objectName: "feedUploadCheckbox"
    enabled: root.allowed
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    behavior: OrviaGestureDetector.Opaque
    mouseCursor: root.allowed ? Theme.buttonCursor : Qt.ArrowCursor
    onTap: root.toggled(!root.value)

    Row {
        id: row

        spacing: Theme.playlistEdit.radioGap

        OrviaCheckboxIcon {
            anchors.verticalCenter: parent.verticalCenter
            size: Theme.playlistEdit.feedCheckboxSize
            isChecked: root.value && root.allowed
            opacity: root.allowed ? 1 : Theme.playlistEdit.disabledOpacity
        }

        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("more_feed")
            font: TextStyles.regular(Theme.playlistEdit.optionTextSize)
            color: root.allowed ? Theme.textPrimary : Theme.textSecondary
        }
    }
}
