pragma ComponentBehavior: Bound

import QtQuick

// The CD views' design values.
QtObject {
    readonly property int rowHeight: 64
    readonly property int queueRowHeight: 90
    readonly property int queueSkeletonLeadingSize: 40
    readonly property int queueSkeletonRowCount: 8
    // The queue tab's header: the disc's label and its mark.
    readonly property int queueHeaderHeight: 44
    readonly property int queueHeaderGap: 6
    readonly property int thumbSize: 48
    readonly property int coverRadius: 8
    readonly property int gutter: 24
    readonly property int gap: 12
    readonly property int textLineGap: 4
    readonly property int bottomSpace: 95
    readonly property int noDiscWidth: 230
    readonly property int noDiscHeight: 80
    readonly property int titleSize: 24
    readonly property int artistSize: 16
    readonly property int bodySize: 14
    readonly property int smallSize: 12
    readonly property int headerIconSize: 16
}
