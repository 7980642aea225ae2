pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Remote
import Ui.Kit

// The auto power-off dialog's body: "OFF", or "ON" with the hours and their steps. The choice
// holds the values until the dialog closes.
Column {
    id: root

    required property AmpSettingChoice choice
    property QtObject request: null
    readonly property ampSettingMetrics metrics: Theme.ampSetting

    objectName: "ampAutoShutdown"
    width: parent ? parent.width : implicitWidth
    spacing: root.metrics.keyValuePadding

    OrviaInkWell {
        objectName: "ampApoOff"
        width: root.width
        height: offRow.implicitHeight + 2 * root.metrics.keyValuePadding
        fallbackCursor: Qt.PointingHandCursor
        onTap: root.choice.turnOff()

        Row {
            id: offRow

            anchors.verticalCenter: parent.verticalCenter
            spacing: root.metrics.keyValuePadding

            AmpAutoShutdownRadioDot {
                anchors.verticalCenter: parent.verticalCenter
                selected: !root.choice.on
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: "OFF"
                color: Theme.textPrimary
                font: TextStyles.medium(root.metrics.keyValueTextSize)
            }
        }
    }

    OrviaInkWell {
        objectName: "ampApoOn"
        width: root.width
        height: onRow.implicitHeight + 2 * root.metrics.keyValuePadding
        fallbackCursor: Qt.PointingHandCursor
        onTap: root.choice.turnOn()

        Row {
            id: onRow

            anchors.verticalCenter: parent.verticalCenter
            spacing: root.metrics.keyValuePadding

            AmpAutoShutdownRadioDot {
                anchors.verticalCenter: parent.verticalCenter
                selected: root.choice.on
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: "ON"
                color: Theme.textPrimary
                font: TextStyles.medium(root.metrics.keyValueTextSize)
            }

            AmpAutoShutdownStepButton {
                objectName: "ampApoMinus"
                anchors.verticalCenter: parent.verticalCenter
                label: "\u2212"
                onTap: root.choice.stepHours(-1)
            }

            Text {
                objectName: "ampApoHours"
                anchors.verticalCenter: parent.verticalCenter
                width: root.metrics.hoursBoxWidth
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: root.choice.hoursText
                color: Theme.textPrimary
                font: TextStyles.medium(root.metrics.keyValueTextSize)
            }

            AmpAutoShutdownStepButton {
                objectName: "ampApoPlus"
                anchors.verticalCenter: parent.verticalCenter
                label: "+"
                onTap: root.choice.stepHours(1)
            }
        }
    }
}
