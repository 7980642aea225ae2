pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One share scope: the radio picture (checked or not, 20 × 20) and the label's translation;
// the whole option takes the tap.
OrviaGestureDetector {
    id: root

    required property string labelKey
    required property bool checked

    signal tapped()

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    behavior: OrviaGestureDetector.Opaque
    mouseCursor: Theme.buttonCursor
    onTap: root.tapped()

    Row {
        id: row

        spacing: Theme.playlistEdit.radioGap

        AppImage {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.playlistEdit.radioSize
            height: Theme.playlistEdit.radioSize
            path: root.checked ? "assets/images/png/radio_btn_check.png"
                               : "assets/images/png/radio_btn.png"
        }

        KitText {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId(root.labelKey)
            font: TextStyles.regular(Theme.playlistEdit.optionTextSize)
            color: Theme.textPrimary
        }
    }
}
