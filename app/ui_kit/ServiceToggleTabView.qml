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
    required property Item firstBody
    required property Item secondBody

    signal firstChosen()
    signal secondChosen()

    spacing: 0

    Binding {
        target: root.firstBody
        property: "anchors.fill"
        value: root.firstBody ? root.firstBody.parent : null
    }

    Binding {
        target: root.secondBody
        property: "anchors.fill"
        value: root.secondBody ? root.secondBody.parent : null
    }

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

        Item {
            data: [root.firstBody]
        }

        Item {
            data: [root.secondBody]
        }
    }
}
