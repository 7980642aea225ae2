pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.NowPlaying

// One button of the now-playing action bar: a square icon in a fixed box. Disabled it is
// dimmed and tinted dark grey and ignores taps; highlighted it sits on an accent square.
OrviaGestureDetector {
    id: root

    required property string asset
    property real iconSize: PlayerScreenStyle.actionIcon
    property bool highlighted: false
    property bool buttonEnabled: true
    // What a screen reader calls it: it shows only its icon.
    property string accessibleName: ""

    signal activated()

    width: PlayerScreenStyle.actionBox
    height: PlayerScreenStyle.actionBox
    opacity: root.buttonEnabled ? 1 : PlayerScreenStyle.disabledOpacity
    mouseCursor: root.buttonEnabled ? Theme.buttonCursor : Qt.ArrowCursor
    enabled: root.buttonEnabled
    onTap: root.activated()
    Accessible.role: Accessible.Button
    Accessible.ignored: !visible
    Accessible.name: root.accessibleName
    Accessible.focusable: root.buttonEnabled
    Accessible.onPressAction: root.activated()

    Rectangle {
        anchors.fill: parent
        visible: root.buttonEnabled && root.highlighted
        radius: Theme.player.actionHighlightRadius
        color: PlayerScreenStyle.accent
    }

    AppImage {
        anchors.centerIn: parent
        width: Math.min(root.iconSize, PlayerScreenStyle.actionBox)
        height: width
        path: root.asset
        tint: root.buttonEnabled ? "transparent" : PlayerScreenStyle.disabledTint
    }
}
