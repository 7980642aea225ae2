pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Remote
import Ui.Kit

// A dark rounded card 16 in from the sides; its rows stacked with a black divider between
// neighbours (the rows add them with AmpCardDivider).
Item {
    id: root

    default property alias children: column.data
    readonly property ampSettingMetrics metrics: Theme.ampSetting

    implicitHeight: column.implicitHeight

    Rectangle {
        x: root.metrics.cardSide
        width: root.width - 2 * root.metrics.cardSide
        height: root.height
        radius: root.metrics.cardRadius
        color: root.metrics.card
        border.color: root.metrics.border
        border.width: 1
        clip: true

        Column {
            id: column

            width: parent.width
        }
    }
}
