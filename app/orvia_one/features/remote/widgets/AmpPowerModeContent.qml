pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Remote
import Ui.Kit

// The power mode dialog's body: its title with a help icon, and the two modes to choose from.
Column {
    id: root

    required property AmpSettingChoice choice
    required property AmpSettingView view
    property QtObject request: null
    readonly property ampSettingMetrics metrics: Theme.ampSetting

    objectName: "ampPowerMode"
    width: parent ? parent.width : implicitWidth
    spacing: root.metrics.keyValuePadding

    Row {
        spacing: root.metrics.keyValuePadding

        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: qsTrId("power_mode_title")
            color: Theme.textPrimary
            font: TextStyles.bold(root.metrics.sectionTitleSize)
        }

        OrviaInkWell {
            objectName: "ampPowerHelp"
            width: root.metrics.helpIcon
            height: root.metrics.helpIcon
            circular: true
            fallbackCursor: Qt.PointingHandCursor
            onTap: root.view.openPowerModeHelp()

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.color: Theme.textPrimary
                border.width: 1

                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: "?"
                    color: Theme.textPrimary
                    font: TextStyles.semiBold(root.metrics.rowTextSize)
                }
            }
        }
    }

    Repeater {
        model: [qsTrId("power_normal_mode"), qsTrId("power_keep_alive_mode")]

        delegate: OrviaInkWell {
            id: mode

            required property int index
            required property string modelData

            width: root.width
            height: modeRow.implicitHeight + 2 * root.metrics.keyValuePadding
            fallbackCursor: Qt.PointingHandCursor
            onTap: root.choice.selected = mode.index

            Row {
                id: modeRow

                anchors.verticalCenter: parent.verticalCenter
                spacing: root.metrics.keyValuePadding

                AmpAutoShutdownRadioDot {
                    anchors.verticalCenter: parent.verticalCenter
                    selected: root.choice.selected === mode.index
                }

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: mode.modelData
                    color: Theme.textPrimary
                    font: TextStyles.medium(root.metrics.keyValueTextSize)
                }
            }
        }
    }
}
