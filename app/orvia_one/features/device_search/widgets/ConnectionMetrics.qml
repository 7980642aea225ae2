pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The design values of the manual connection screen.
QtObject {
    readonly property int appBarHeight: 48
    readonly property int padding: 20
    readonly property int gap: 16
    readonly property int smallGap: 8
    readonly property int descSize: 14
    readonly property int labelSize: 14
    readonly property int fieldHeight: 44
    readonly property int fieldTextSize: 13
    readonly property int fieldPadding: 12
    readonly property int buttonHeight: 48
    readonly property int buttonTextSize: 14
    readonly property int radius: 8
    readonly property color fieldBackground: Theme.deviceFieldBackground
    readonly property color outline: Theme.deviceNeutral
    readonly property color description: Theme.deviceNeutral
}
