pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Ui.Kit
import Orvia.Features.NowPlaying

// The buttons of a song the streamer recognised on a radio station, for the artwork's
// bottom-right corner: search for it, or close the result. The shaded panel rounds its
// top-left corner and, with the artwork, its bottom-right one.
Item {
    id: root

    signal search()
    signal close()

    objectName: "recognitionActions"
    implicitWidth: buttons.width + 2 * PlayerScreenStyle.recognitionPadding
    implicitHeight: buttons.height + 2 * PlayerScreenStyle.recognitionPadding

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeColor: "transparent"
            fillColor: PlayerScreenStyle.recognitionShade
            startX: PlayerScreenStyle.recognitionTopLeftRadius
            startY: 0

            PathLine {
                x: root.width
                y: 0
            }
            PathLine {
                x: root.width
                y: root.height - PlayerScreenStyle.recognitionCoverRadius
            }
            PathArc {
                x: root.width - PlayerScreenStyle.recognitionCoverRadius
                y: root.height
                radiusX: PlayerScreenStyle.recognitionCoverRadius
                radiusY: PlayerScreenStyle.recognitionCoverRadius
            }
            PathLine {
                x: 0
                y: root.height
            }
            PathLine {
                x: 0
                y: PlayerScreenStyle.recognitionTopLeftRadius
            }
            PathArc {
                x: PlayerScreenStyle.recognitionTopLeftRadius
                y: 0
                radiusX: PlayerScreenStyle.recognitionTopLeftRadius
                radiusY: PlayerScreenStyle.recognitionTopLeftRadius
            }
        }
    }

    Row {
        id: buttons

        anchors.centerIn: parent
        spacing: PlayerScreenStyle.recognitionGap

        OrviaIconButton {
            objectName: "recognitionSearch"
            iconPath: "assets/images/png/icon_ser_a.png"
            iconSize: PlayerScreenStyle.recognitionIcon
            padding: 0
            onTap: root.search()
        }

        OrviaIconButton {
            objectName: "recognitionClose"
            iconPath: "assets/images/png/radio_close.png"
            iconSize: PlayerScreenStyle.recognitionIcon
            padding: 0
            onTap: root.close()
        }
    }
}
