pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A tap surface with ink: a highlight while hovered and a splash while pressed, drawn on the
// surface beneath the content and contained in its shape. Callers set `onTap`; without it
// there is no ink and the plain arrow cursor. With it a screen reader meets a button, named by
// `accessibleName` (what a row or card shows: its title; an icon's meaning).
OrviaGestureDetector {
    id: root

    property real borderRadius: 0
    // The circle of icon buttons instead of the rounded rectangle.
    property bool circular: false
    // The surface beneath the ink: transparent or the caller's fill colour.
    property color surfaceColor: "transparent"
    property string accessibleName: ""
    readonly property real inkRadius: root.circular ? Math.min(root.width, root.height) / 2
                                                    : root.borderRadius

    behavior: OrviaGestureDetector.Opaque
    fallbackCursor: Qt.ArrowCursor
    Accessible.role: root.hasTapHandler ? Accessible.Button : Accessible.NoRole
    Accessible.ignored: !visible
    Accessible.name: root.accessibleName
    Accessible.focusable: root.hasTapHandler
    Accessible.onPressAction: root.tap()

    Rectangle {
        anchors.fill: parent
        z: -3
        radius: root.inkRadius
        color: root.surfaceColor

        Behavior on color {
            ColorAnimation {
                duration: Theme.inkAnimationMs
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        z: -2
        radius: root.inkRadius
        color: Theme.inkHighlight
        opacity: root.hovered ? 1 : 0

        Behavior on opacity {
            NumberAnimation {
                duration: Theme.inkAnimationMs
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        z: -1
        radius: root.inkRadius
        color: Theme.inkSplash
        opacity: root.hasTapHandler && root.pressed ? 1 : 0

        Behavior on opacity {
            NumberAnimation {
                duration: Theme.inkAnimationMs
            }
        }
    }
}
