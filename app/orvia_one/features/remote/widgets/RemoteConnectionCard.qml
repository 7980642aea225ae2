pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A black card with a dark grey header: its title and, at the right, the gear that runs
// `gear`. The body is what the caller puts in.
Rectangle {
    id: root

    required property string title
    readonly property remoteMetrics metrics: Theme.remote
    default property alias body: bodyColumn.data

    signal gear()

    implicitHeight: header.height + bodyColumn.implicitHeight
    radius: root.metrics.cardRadius
    color: Theme.remoteCard

    Rectangle {
        id: header

        width: parent.width
        height: root.metrics.cardHeaderHeight
        radius: root.metrics.cardRadius
        color: Theme.remoteTile

        // Only the top corners are rounded.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: root.metrics.cardRadius
            color: Theme.remoteTile
        }

        KitText {
            anchors.left: parent.left
            anchors.leftMargin: root.metrics.cardHeaderPadding
            anchors.right: gearButton.left
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            font: TextStyles.bold(root.metrics.cardTitleSize)
        }

        OrviaIconButton {
            id: gearButton

            objectName: "remoteCardGear"
            anchors.right: parent.right
            anchors.rightMargin: root.metrics.cardHeaderPadding
            anchors.verticalCenter: parent.verticalCenter
            iconPath: "assets/images/png/icon_ser.png"
            iconSize: root.metrics.gearSize
            padding: 0
            tint: Theme.textPrimary
            accessibleName: root.title
            onTap: root.gear()
        }
    }

    Column {
        id: bodyColumn

        y: header.height
        width: parent.width
    }
}
