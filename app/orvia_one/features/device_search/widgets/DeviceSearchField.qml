pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Ui.Kit

// The address and name filter with its clear and refresh buttons, 200 wide together.
Row {
    id: root

    signal edited(string text)
    signal submitted(string text)
    signal cleared()
    signal refreshRequested()

    readonly property deviceSearchMetrics metrics: Theme.deviceSearch

    spacing: root.metrics.smallGap

    TextField {
        id: field

        objectName: "searchField"
        width: root.metrics.fieldWidth - refreshButton.width - root.spacing
        height: root.metrics.fieldHeight
        placeholderText: qsTrId("device_search_ip_hint")
        inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoPredictiveText
        color: Theme.textPrimary
        placeholderTextColor: Theme.textSecondary
        Accessible.name: field.placeholderText
        font: TextStyles.regular(root.metrics.textSize)
        rightPadding: clearButton.width + root.metrics.smallGap
        background: Rectangle {
            radius: height / 2
            color: Theme.deviceFieldBackground
        }
        onTextEdited: root.edited(field.text)
        onAccepted: root.submitted(field.text)

        GlyphToolButton {
            id: clearButton

            visible: field.text.length > 0
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "✕"
            Accessible.name: qsTrId("clear")
            onClicked: {
                field.clear()
                root.cleared()
            }
        }
    }

    GlyphToolButton {
        id: refreshButton

        objectName: "refreshButton"
        width: root.metrics.fieldHeight
        height: root.metrics.fieldHeight
        text: "⟳"
        font: TextStyles.regular(root.metrics.titleSize)
        palette.buttonText: Theme.textPrimary
        ToolTip.visible: hovered
        ToolTip.text: qsTrId("refresh")
        Accessible.name: qsTrId("refresh")
        onClicked: root.refreshRequested()
    }
}
