pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Orvia.Features.DeviceSettings
import Ui.Kit

// The value dialog's field: the draft's text, all of it selected at first; only "-", digits,
// "." and "," go in; Enter closes the dialog when the text reads as a number.
Item {
    id: root

    required property HwEqBandValueDraft draft
    required property OrviaDialogRequest request
    required property hwEqMetrics metrics

    implicitWidth: root.metrics.valueFieldWidth
    implicitHeight: field.implicitHeight

    OrviaTextField {
        id: field

        objectName: "hwEqValueField"
        anchors.left: parent.left
        anchors.right: parent.right
        boxed: true
        accessibleName: qsTrId(root.draft && root.draft.isGain ? "hw_eq_gain" : "hw_eq_frequency")
        text: root.draft ? root.draft.text : ""
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        validator: RegularExpressionValidator {
            regularExpression: /[-0-9.,]*/
        }
        leftPadding: prefix.width + root.metrics.switchGap
        focus: true
        Component.onCompleted: {
            field.selectAll()
            field.forceActiveFocus()
        }
        onTextEdited: {
            if (root.draft)
                root.draft.text = field.text
        }
        onAccepted: root.request.confirm()

        KitText {
            id: prefix

            anchors.left: parent.left
            anchors.leftMargin: root.metrics.prefixInset
            anchors.verticalCenter: parent.verticalCenter
            text: root.draft && root.draft.isGain ? "dB  " : "Hz  "
        }
    }
}
