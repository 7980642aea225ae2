pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Remote
import Ui.Kit

// Striped rows of keys and values: every second row on a dark box; the model gives "N/A" for
// a missing value. Also the body of the details dialogs.
Column {
    id: root

    required property AmpKeyValueModel rows
    property QtObject request: null
    readonly property ampSettingMetrics metrics: Theme.ampSetting

    objectName: "ampKeyValueList"
    width: parent ? parent.width : implicitWidth
    spacing: root.metrics.keyValueGap

    Repeater {
        model: root.rows

        delegate: Rectangle {
            id: row

            required property string key
            required property string value
            required property bool boxed

            objectName: "ampKeyValueRow"
            width: root.width
            implicitHeight: keyText.implicitHeight + 2 * root.metrics.keyValuePadding
            radius: root.metrics.keyValueRadius
            color: row.boxed ? root.metrics.card : "transparent"
            border.color: row.boxed ? root.metrics.border : "transparent"
            border.width: row.boxed ? 1 : 0

            Text {
                id: keyText

                anchors.left: parent.left
                anchors.leftMargin: root.metrics.keyValuePadding
                anchors.right: valueText.left
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: row.key
                color: Theme.textPrimary
                font: TextStyles.medium(root.metrics.keyValueTextSize)
            }

            Text {
                id: valueText

                anchors.right: parent.right
                anchors.rightMargin: root.metrics.keyValuePadding
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: row.value
                color: Theme.textPrimary
                font: TextStyles.regular(root.metrics.keyValueTextSize)
            }
        }
    }
}
