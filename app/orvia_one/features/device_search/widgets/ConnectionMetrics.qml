pragma ComponentBehavior: Bound

import QtQuick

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
    readonly property color fieldBackground: "#2a2a2c"
    readonly property color outline: "#8e8e93"
    readonly property color description: "#8e8e93"
}
