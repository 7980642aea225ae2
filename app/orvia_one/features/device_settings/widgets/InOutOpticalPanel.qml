pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.DeviceSettings

// The optical output's word length and sampling frequency.
Rectangle {
    id: root

    required property inOutOptionMetrics metrics
    required property list<string> wordLengthOptions
    required property list<string> frequencyOptions
    required property int wordLengthIndex
    required property int frequencyIndex

    signal wordLengthChosen(int index)
    signal frequencyChosen(int index)

    objectName: "inOutOpticalPanel"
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
            title: "Word Length"
            options: root.wordLengthOptions
            selectedIndex: root.wordLengthIndex
            onChosen: (index, label) => root.wordLengthChosen(index)
        }

        Rectangle {
            width: column.width
            height: 1
            color: root.metrics.lineColour
        }

        InOutChipGroup {
            width: column.width
            metrics: root.metrics
            title: "Sampling Frequency"
            options: root.frequencyOptions
            selectedIndex: root.frequencyIndex
            onChosen: (index, label) => root.frequencyChosen(index)
        }
    }
}
