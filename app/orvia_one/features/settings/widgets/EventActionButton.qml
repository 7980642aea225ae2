pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Settings

// A button of the event page: a rounded gold box with its label centred.
OrviaActionButton {
    implicitHeight: labelMetrics.height + 2 * DevicePaneStyle.eventButtonPadding
    radius: DevicePaneStyle.eventButtonRadius
    backgroundColor: Theme.brand
    fontSize: DevicePaneStyle.eventButtonTextSize
    mouseCursor: Qt.PointingHandCursor

    FontMetrics {
        id: labelMetrics

        font: TextStyles.semiBold(DevicePaneStyle.eventButtonTextSize)
    }
}
