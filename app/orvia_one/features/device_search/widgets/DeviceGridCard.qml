pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One found device: its model picture, its name and its text lines; an accent border and a
// check badge when selected. A tap anywhere selects it, and so do Return and Space where the
// keyboard is; a screen reader meets it as a checkable button named by its texts.
Rectangle {
    id: root

    required property string title
    required property var lines
    required property bool selected
    property string deviceType: ""
    property bool tablet: false

    signal tapped()

    readonly property deviceSearchMetrics metrics: Theme.deviceSearch

    height: root.metrics.cardHeight
    radius: root.metrics.cardRadius
    color: Theme.devicePanel
    border.width: root.selected ? root.metrics.selectedBorderWidth : 1
    border.color: root.selected ? Theme.brand : Theme.deviceCardBorder
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: [root.title].concat(root.lines).join(", ")
    Accessible.checkable: true
    Accessible.checked: root.selected
    Accessible.focusable: true
    Accessible.onPressAction: root.tapped()
    Keys.onReturnPressed: root.tapped()
    Keys.onEnterPressed: root.tapped()
    Keys.onSpacePressed: root.tapped()

    FocusRing {
        visible: root.activeFocus
    }

    Column {
        id: column

        anchors.centerIn: parent
        width: parent.width - 2 * root.metrics.smallGap
        spacing: root.metrics.smallGap / 2

        DeviceImage {
            objectName: "cardPicture"
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.metrics.cardPicture * 2
            height: root.metrics.cardPicture
            type: root.deviceType
            on: true
        }

        Text {
            objectName: "cardTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.textPrimary
            font: TextStyles.bold(root.metrics.textSize + 2)
        }

        Repeater {
            model: root.lines

            Text {
                required property string modelData

                width: column.width
                horizontalAlignment: Text.AlignHCenter
                text: modelData
                textFormat: Text.PlainText
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 8
                wrapMode: Text.NoWrap
                color: Theme.textSecondary
                font: TextStyles.regular(root.metrics.textSize)
            }
        }
    }

    Rectangle {
        objectName: "selectedBadge"
        visible: root.selected
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: root.metrics.smallGap
        width: root.tablet ? root.metrics.badgeSizeTablet : root.metrics.badgeSize
        height: width
        radius: width / 2
        color: Theme.brand

        Text {
            anchors.centerIn: parent
            text: "✓"
            color: Theme.textPrimary
            font: TextStyles.regular(parent.width * 0.7)
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
