pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The design values of the intro screen.
QtObject {
    readonly property color background: Theme.background
    readonly property color dotIdle: Theme.pageDotIdle
    readonly property int padding: 24
    readonly property int textMaxWidth: 600
    readonly property int titleSize: 24
    readonly property int subtitleSize: 14
    readonly property int titleGap: 12
    readonly property int pictureGap: 40
    readonly property int pictureWidth: 320
    readonly property int pictureHeight: 220
    readonly property int dotSize: 8
    readonly property int dotSpacing: 8
    readonly property int dotsGap: 24
    readonly property int buttonHeight: 52
    readonly property int buttonRadius: 8
    readonly property int buttonTextSize: 16
    readonly property int turnMs: 250
}
