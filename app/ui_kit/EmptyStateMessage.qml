pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Ui.Kit

// The message of an empty list, with an optional outlined button under it. The button shows
// disabled unless `hasAction`. `compact` draws the message smaller and lifts it above the
// centre.
Item {
    id: root

    required property string message
    property string actionLabel: ""
    property bool hasAction: false
    property bool compact: false

    signal action()

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column

        anchors.centerIn: parent
        topPadding: ControlTheme.emptyPadding
        bottomPadding: ControlTheme.emptyPadding + (root.compact ? ControlTheme.emptyCompactLift : 0)
        spacing: ControlTheme.emptyActionGap

        KitText {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, root.width)
            text: root.message
            font: TextStyles.regular(root.compact ? 12 : 14)
            color: Theme.textSecondary
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 3
        }

        Button {
            id: actionButton

            objectName: "emptyAction"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.actionLabel !== ""
            enabled: root.hasAction
            flat: true
            text: root.actionLabel
            onClicked: root.action()

            HoverHandler {
                cursorShape: actionButton.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
            }

            contentItem: KitText {
                text: actionButton.text
                font: TextStyles.medium(14)
                color: actionButton.enabled ? Theme.brand : Theme.textSecondary
                horizontalAlignment: Text.AlignHCenter
            }

            background: Rectangle {
                implicitHeight: ControlTheme.emptyButtonHeight
                radius: ControlTheme.emptyButtonRadius
                color: actionButton.down ? Theme.inkSplash
                                         : actionButton.hovered ? Theme.inkHighlight : "transparent"
                border.width: actionButton.visualFocus ? 2 : 1
                border.color: actionButton.enabled ? Theme.brand : ControlTheme.chipOutline
            }
        }
    }
}
