pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.MediaLibrary

// One tag: its label above the value, plain with a thin line under it, or a bordered text
// box while it can change.
Column {
    id: root

    required property string labelKey
    required property string value
    required property bool editable

    signal edited(string text)

    spacing: MediaLibraryStyle.lineGap

    KitText {
        text: qsTrId(root.labelKey)
        color: Theme.textSecondary
        font: TextStyles.regular(MediaLibraryStyle.labelSize)
    }

    KitText {
        objectName: "metaFieldValue"
        width: root.width
        height: MediaLibraryStyle.fieldHeight
        visible: !root.editable
        verticalAlignment: Text.AlignVCenter
        text: root.value
        font: TextStyles.regular(MediaLibraryStyle.valueSize)

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.divider
        }
    }

    OrviaTextField {
        objectName: "metaFieldBox"
        width: root.width
        visible: root.editable
        boxed: true
        text: root.value
        onTextEdited: root.edited(text)
    }
}
