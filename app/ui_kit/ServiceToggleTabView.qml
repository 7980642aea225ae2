pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit

// Two choices over two bodies. Both bodies stay built, so each keeps its scroll position
// and data while the other is shown.
ColumnLayout {
    id: root

    required property string firstLabel
    required property string secondLabel
    required property bool firstSelected
    required property Component firstBody
    required property Component secondBody

    signal firstChosen()
    signal secondChosen()

    spacing: 0

    SelectFilterBar {
        Layout.fillWidth: true
        items: [{label: root.firstLabel, selected: root.firstSelected},
                {label: root.secondLabel, selected: !root.firstSelected}]
        onItemTapped: index => index === 0 ? root.firstChosen() : root.secondChosen()
    }

    StackLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        currentIndex: root.firstSelected ? 0 : 1

        Loader {
            objectName: "firstBody"
            sourceComponent: root.firstBody
        }

        Loader {
            objectName: "secondBody"
            sourceComponent: root.secondBody
        }
    }
}
