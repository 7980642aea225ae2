pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSettings

// One row per option, the selected one marked; nothing at all without options.
Rectangle {
    id: root

    required property inOutOptionMetrics metrics
    required property list<string> options
    required property int selectedIndex

    signal selected(int index)

    objectName: "inOutRadioPanel"
    visible: root.options.length > 0
    color: root.metrics.panelColour
    implicitHeight: root.visible ? column.implicitHeight + 2 * root.metrics.panelPadding : 0

    Column {
        id: column

        x: root.metrics.panelPadding
        y: root.metrics.panelPadding
        width: root.width - 2 * root.metrics.panelPadding

        Repeater {
            model: root.options

            delegate: OrviaInkWell {
                id: option

                required property string modelData
                required property int index

                objectName: "inOutRadioOption"
                accessibleName: option.modelData
                width: column.width
                height: root.metrics.optionRowHeight
                onTap: root.selected(option.index)

                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: root.metrics.optionGap

                    InOutRadioDot {
                        anchors.verticalCenter: parent.verticalCenter
                        metrics: root.metrics
                        selected: option.index === root.selectedIndex
                    }

                    KitText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: option.modelData
                        color: root.metrics.textColour
                        font.pixelSize: root.metrics.optionTextSize
                    }
                }
            }
        }
    }
}
