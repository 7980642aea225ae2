pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Remote
import Ui.Kit

// A section's title above its card.
Item {
    id: root

    required property string text
    readonly property ampSettingMetrics metrics: Theme.ampSetting

    implicitHeight: root.metrics.sectionTitleTop + label.implicitHeight + root.metrics.sectionTitleBottom

    Text {
        id: label

        x: root.metrics.cardSide
        y: root.metrics.sectionTitleTop
        width: root.width - 2 * root.metrics.cardSide
        textFormat: Text.PlainText
        text: root.text
        color: Theme.textPrimary
        font: TextStyles.semiBold(root.metrics.sectionTitleSize)
    }
}
