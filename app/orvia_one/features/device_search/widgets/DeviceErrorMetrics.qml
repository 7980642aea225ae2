pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The design values of the device error page beyond the shared ones of DeviceScreenMetrics.
QtObject {
    readonly property int cardPadding: 24
    readonly property int cardRadius: 16
    readonly property int gap: 16
    readonly property int smallGap: 8
    readonly property int titleSize: 18
    readonly property int textSize: 14
    readonly property int lineSize: 13
    readonly property int buttonRadius: 8
    readonly property color card: Theme.devicePanel
}
