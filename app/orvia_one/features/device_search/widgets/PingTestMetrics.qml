pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The design values of the connection test panel.
QtObject {
    readonly property int padding: 20
    readonly property int rowGap: 8
    readonly property int sectionGap: 28
    readonly property int headingSize: 16
    readonly property int rowTextSize: 14
    readonly property int chipTextSize: 12
    readonly property int chipRadius: 20
    readonly property int chipHeight: 32
    readonly property int chipPadding: 16
    readonly property int chipGap: 8
    readonly property color chip: Theme.deviceCardBorder
    readonly property color gold: Theme.brand
    readonly property color label: Theme.deviceNeutral
}
