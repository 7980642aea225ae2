pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSettings

// The DSD upsampling modes under their explanatory picture, three to a row; nothing at all
// without options.
Rectangle {
    id: root

    required property inOutOptionMetrics metrics
    required property list<string> options
    required property int selectedIndex
    required property bool isTk650

    signal selected(int index)

    objectName: "inOutDsdUpsamplingPanel"
    visible: root.options.length > 0
    color: root.metrics.panelColour
    implicitHeight: root.visible ? column.implicitHeight + 2 * root.metrics.panelPadding : 0

    Column {
        id: column

        x: root.metrics.panelPadding
        y: root.metrics.panelPadding
        width: root.width - 2 * root.metrics.panelPadding
        spacing: root.metrics.pictureGap

        AppImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(root.metrics.pictureWidth, column.width)
            height: root.metrics.pictureHeight
            path: root.isTk650 ? "assets/images/png/tk650_dsd_img.png"
                               : "assets/images/png/dsd_img.png"
        }

        Flow {
            width: column.width
            spacing: root.metrics.chipGap

            Repeater {
                model: root.options

                delegate: InOutRadioChip {
                    id: chip

                    required property string modelData
                    required property int index

                    width: (column.width - 2 * root.metrics.chipGap) / 3
                    metrics: root.metrics
                    label: chip.modelData
                    selected: chip.index === root.selectedIndex
                    onTap: root.selected(chip.index)
                }
            }
        }
    }
}
