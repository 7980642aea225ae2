pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One key of the remote: a dark grey tile with its icon, its label and an optional sub-label;
// a tap anywhere on it runs `tap`. With `dot` an accent dot stands over the icon's right edge.
OrviaInkWell {
    id: root

    required property string iconPath
    required property string label
    property string subLabel: ""
    property bool dot: false
    readonly property remoteMetrics metrics: Theme.remote

    implicitWidth: root.metrics.tileWidth
    implicitHeight: root.metrics.tileHeight
    borderRadius: root.metrics.tileRadius
    surfaceColor: Theme.remoteTile
    accessibleName: root.label

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * root.metrics.tilePadding
        spacing: 0

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.metrics.tileIconSize
            height: root.metrics.tileIconSize

            AppImage {
                anchors.fill: parent
                path: root.iconPath
            }

            Rectangle {
                objectName: "remoteTileDot"
                visible: root.dot
                x: parent.width - width / 2
                y: -root.metrics.dotRise - height
                width: root.metrics.dotSize
                height: root.metrics.dotSize
                radius: width / 2
                color: Theme.brand
            }
        }

        Item {
            width: 1
            height: root.metrics.tileIconLabelGap
        }

        KitText {
            objectName: "remoteTileLabel"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.label
            wrapMode: Text.Wrap
            maximumLineCount: root.subLabel.length > 0 ? root.metrics.tileLabelLinesWithSub
                                                       : root.metrics.tileLabelLines
            font: TextStyles.regular(root.metrics.tileLabelSize)
        }

        Item {
            width: 1
            height: root.metrics.tileSubLabelGap
            visible: root.subLabel.length > 0
        }

        KitText {
            objectName: "remoteTileSubLabel"
            width: parent.width
            visible: root.subLabel.length > 0
            horizontalAlignment: Text.AlignHCenter
            text: root.subLabel
            font: TextStyles.regular(root.metrics.tileSubLabelSize)
        }
    }
}
