pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSettings

// A titled group of chips that wrap, one of them selected.
Column {
    id: root

    required property inOutOptionMetrics metrics
    required property string title
    required property list<string> options
    required property int selectedIndex

    signal chosen(int index, string label)

    spacing: root.metrics.sectionGap

    KitText {
        width: root.width
        text: root.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        color: root.metrics.textColour
        font.pixelSize: root.metrics.optionTextSize
    }

    Flow {
        width: root.width
        spacing: root.metrics.chipGap

        Repeater {
            model: root.options

            delegate: InOutRadioChip {
                id: chip

                required property string modelData
                required property int index

                metrics: root.metrics
                label: chip.modelData
                selected: chip.index === root.selectedIndex
                onTap: root.chosen(chip.index, chip.modelData)
            }
        }
    }
}
