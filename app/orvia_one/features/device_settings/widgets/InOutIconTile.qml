pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSettings

// One connector: its picture (tinted in its state colour when it takes a tint), the clock dot
// of a lit external clock, and its title. The whole tile takes taps.
OrviaInkWell {
    id: root

    required property inOutMetrics metrics
    required property string title
    required property string imageName
    required property bool tinted
    required property color colour
    required property real iconWidth
    required property real iconHeight
    required property bool dotVisible
    required property color dotColour

    objectName: "inOutIconTile"
    accessibleName: root.title
    // A title wider than its picture widens the tile up to a bound: a long name a streamer
    // sends (its USB DAC's) wraps between its words and is cut there with an ellipsis instead
    // of running over its neighbours.
    implicitWidth: Math.max(picture.visible ? root.iconWidth : 0,
        Math.min(label.implicitWidth, root.metrics.titleSize * 16))
    implicitHeight: column.implicitHeight
    Column {
        id: column

        width: root.width
        spacing: root.metrics.titleGap

        Item {
            width: root.width
            height: root.iconHeight
            visible: root.imageName !== ""

            AppImage {
                id: picture

                anchors.horizontalCenter: parent.horizontalCenter
                width: root.iconWidth
                height: root.iconHeight
                path: AppImages.inoutIcon(root.imageName)
                tint: root.tinted ? root.colour : "transparent"
            }

            Rectangle {
                x: picture.x + root.metrics.dotLeft
                width: root.metrics.dotSize
                height: root.metrics.dotSize
                radius: root.metrics.dotSize / 2
                visible: root.dotVisible
                color: root.dotColour
            }
        }

        KitText {
            id: label

            width: root.width
            visible: root.title !== ""
            text: root.title
            textFormat: Text.PlainText
            color: root.colour
            font.pixelSize: root.metrics.titleSize
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 2
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
        }
    }
}
