pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Features.DeviceSettings
import Ui.Kit

// The fourteen presets in two columns; the selected one with a checked radio and a gold label.
GridLayout {
    id: root

    required property hwEqMetrics metrics
    required property HwEqualizerView view
    required property int selectedIndex

    signal select(int presetIndex)

    columns: 2
    rowSpacing: root.metrics.tileGap
    columnSpacing: root.metrics.tileGap

    Repeater {
        model: root.view ? root.view.presetCount : 0

        Item {
            id: tile

            required property int index
            readonly property bool selected: tile.index === root.selectedIndex
            readonly property string label: qsTrId(root.view.presetLabelKey(tile.index))

            objectName: "hwEqPresetTile"
            Layout.fillWidth: true
            Layout.preferredHeight: (root.width - root.columnSpacing) / 2 / root.metrics.tileAspect

            Row {
                anchors.verticalCenter: parent.verticalCenter
                spacing: root.metrics.tileGap

                AppImage {
                    width: root.metrics.radioSize
                    height: root.metrics.radioSize
                    path: tile.selected ? "assets/images/png/radio_btn_check.png"
                                        : "assets/images/png/radio_btn.png"
                }

                KitText {
                    width: tile.width - root.metrics.radioSize - root.metrics.tileGap
                    text: tile.label
                    elide: Text.ElideRight
                    color: tile.selected ? root.metrics.accent : "white"
                    font.pixelSize: root.metrics.tileTextSize
                }
            }

            OrviaInkWell {
                anchors.fill: parent
                accessibleName: tile.label
                onTap: root.select(tile.index)
            }
        }
    }
}
