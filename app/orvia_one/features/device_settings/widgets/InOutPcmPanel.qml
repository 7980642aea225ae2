pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSettings

// The PCM options: the maximum rate, the resample rates it allows, and MQA resampling.
Rectangle {
    id: root

    required property inOutOptionMetrics metrics
    required property list<string> maxRateOptions
    required property int maxRateIndex
    required property list<string> rateOptions
    required property int rateSelectedIndex
    required property bool mqaResampling

    signal maxRateChosen(int index)
    signal rateChosen(string label)
    signal mqaResamplingToggled()

    objectName: "inOutPcmPanel"
    color: root.metrics.panelColour
    implicitHeight: column.implicitHeight + 2 * root.metrics.panelPadding

    Column {
        id: column

        x: root.metrics.panelPadding
        y: root.metrics.panelPadding
        width: root.width - 2 * root.metrics.panelPadding
        spacing: root.metrics.sectionGap

        InOutChipGroup {
            width: column.width
            metrics: root.metrics
            title: "Max Sample Rate"
            options: root.maxRateOptions
            selectedIndex: root.maxRateIndex
            onChosen: (index, label) => root.maxRateChosen(index)
        }

        Rectangle {
            width: column.width
            height: 1
            color: root.metrics.lineColour
        }

        InOutChipGroup {
            width: column.width
            metrics: root.metrics
            title: "ReSample Rate"
            options: root.rateOptions
            selectedIndex: root.rateSelectedIndex
            onChosen: (index, label) => root.rateChosen(label)
        }

        Rectangle {
            width: column.width
            height: 1
            color: root.metrics.lineColour
        }

        OrviaInkWell {
            objectName: "inOutMqaResampling"
            width: column.width
            height: root.metrics.chipHeight
            accessibleName: qsTrId("mqa_resampling")
            onTap: root.mqaResamplingToggled()

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: root.metrics.sectionGap

                OrviaCheckboxIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    size: root.metrics.checkboxSize
                    isChecked: root.mqaResampling
                }

                KitText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId("mqa_resampling")
                    color: root.metrics.textColour
                    font.pixelSize: root.metrics.optionTextSize
                }
            }
        }
    }
}
