pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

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
    readonly property color panel: Theme.devicePanel
    readonly property color cardBorder: Theme.deviceCardBorder
    readonly property color fieldBackground: Theme.deviceFieldBackground
    readonly property color disabled: Theme.deviceDisabled
    readonly property color barrier: Theme.deviceBarrier
    readonly property color connectingBarrier: Theme.deviceConnectingBarrier
    // Error screens
    readonly property int errorCardMaxWidth: 500
    readonly property real errorCardShare: 0.9
    readonly property int errorImageSize: 80
    readonly property int buttonHeight: 48
    readonly property int buttonTextSize: 12
    readonly property int headerRowHeight: 56
    readonly property int statusDot: 10
    readonly property int nameSize: 16
    readonly property color secondaryButton: Theme.deviceSecondaryButton
    readonly property color online: Theme.deviceOnline
    readonly property color offline: Theme.deviceOffline
    readonly property color degraded: Theme.deviceDegraded
    readonly property color unknown: Theme.deviceNeutral
}
