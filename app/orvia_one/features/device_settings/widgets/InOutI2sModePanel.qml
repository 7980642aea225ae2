pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSettings

// The I2S output modes, each with its wiring picture (A for the first, B for the others);
// nothing at all without options.
Rectangle {
    id: root

    required property inOutOptionMetrics metrics
    required property list<string> options
    required property int selectedIndex
    required property bool isTk331

    signal selected(int index)

    objectName: "inOutI2sModePanel"
    visible: root.options.length > 0
    color: root.metrics.panelColour
    implicitHeight: root.visible ? column.implicitHeight + 2 * root.metrics.panelPadding : 0

    Column {
        id: column

        x: root.metrics.panelPadding
        y: root.metrics.panelPadding
        width: root.width - 2 * root.metrics.panelPadding
        spacing: root.metrics.i2sGap

        Repeater {
            model: root.options

            delegate: OrviaInkWell {
                id: block

                required property string modelData
                required property int index

                width: column.width
                height: blockColumn.implicitHeight
                accessibleName: block.modelData
                onTap: root.selected(block.index)

                Column {
                    id: blockColumn

                    width: block.width
                    spacing: root.metrics.i2sGap

                    Row {
                        spacing: root.metrics.optionGap

                        InOutRadioDot {
                            anchors.verticalCenter: parent.verticalCenter
                            metrics: root.metrics
                            selected: block.index === root.selectedIndex
                        }

                        KitText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: block.modelData
                            color: root.metrics.textColour
                            font.pixelSize: root.metrics.optionTextSize
                        }
                    }

                    AppImage {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: root.metrics.i2sWidth
                        height: root.isTk331 ? root.metrics.i2sTallHeight : root.metrics.i2sHeight
                        path: block.index === 0
                            ? (root.isTk331 ? "assets/images/png/i2s_amode_tk331.png"
                                            : "assets/images/png/i2s_amode.png")
                            : (root.isTk331 ? "assets/images/png/i2s_bmode_tk331.png"
                                            : "assets/images/png/i2s_bmode.png")
                    }
                }
            }
        }
    }
}
