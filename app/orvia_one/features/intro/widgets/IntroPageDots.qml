pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One dot per intro page in a row; the current page's dot is gold.
Row {
    id: root

    required property int count
    required property int current
    required property introMetrics metrics

    spacing: root.metrics.dotSpacing

    Repeater {
        model: root.count

        Rectangle {
            required property int index

            objectName: "introDot" + index
            width: root.metrics.dotSize
            height: root.metrics.dotSize
            radius: root.metrics.dotSize / 2
            color: index === root.current ? Theme.brand : Theme.pageDotIdle
        }
    }
}
