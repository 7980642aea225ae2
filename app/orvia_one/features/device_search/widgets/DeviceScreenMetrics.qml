pragma ComponentBehavior: Bound

import QtQuick

// The design values of the device search and device error screens, in one place.
QtObject {
    readonly property int dialogMinWidth: 482
    readonly property int dialogMaxWidth: 600
    readonly property int dialogMinHeight: 389
    readonly property int dialogMaxHeight: 810
    readonly property int dialogRadius: 16
    readonly property int dialogPadding: 24
    readonly property int bodyMinHeight: 100
    readonly property int bodyMaxHeight: 480
    readonly property int headerHeight: 49
    readonly property int fieldWidth: 200
    readonly property int fieldHeight: 36
    readonly property int doneWidth: 140
    readonly property int doneHeight: 41
    readonly property int gap: 24
    readonly property int smallGap: 8
    readonly property int cardHeight: 180
    readonly property int cardSpacing: 16
    readonly property int cardRadius: 12
    readonly property int cardPicture: 40
    readonly property int badgeSize: 16
    readonly property int badgeSizeTablet: 25
    readonly property int indicatorSize: 50
    readonly property int titleSize: 18
    readonly property int textSize: 13
    readonly property int smallTextSize: 11
    readonly property color panel: "#1c1c1e"
    readonly property color cardBorder: "#333333"
    readonly property color fieldBackground: "#2a2a2c"
    readonly property color disabled: "#555555"
    readonly property color barrier: "#cc000000"
    readonly property color connectingBarrier: "#33000000"
    // Error screens
    readonly property int errorCardMaxWidth: 500
    readonly property real errorCardShare: 0.9
    readonly property int errorImageSize: 80
    readonly property int buttonHeight: 48
    readonly property int buttonTextSize: 12
    readonly property int headerRowHeight: 56
    readonly property int statusDot: 10
    readonly property int nameSize: 16
    readonly property color secondaryButton: "#333333"
    readonly property color online: "#00ff47"
    readonly property color offline: "#ff3b30"
    readonly property color degraded: "#ff9500"
    readonly property color unknown: "#8e8e93"
}
