pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.OrviaFm
import Ui.Kit

// The tablet layout of the FM tuner, sized from the window: the header, a gap, the dial with
// its fixed scale and moving needle, and the bottom row with the wheel and the favourites.
// Dragging the wheel to the right raises the frequency here.
Rectangle {
    id: root

    required property OrviaFmScreen screen
    readonly property OrviaFmLayout metrics: root.screen.layout

    objectName: "fmTabletBody"
    color: Theme.background

    Item {
        id: content

        readonly property real unit: (content.height - root.metrics.sectionGap)
                                     / (root.metrics.headerWeight + root.metrics.tabletDialWeight
                                        + root.metrics.bottomRowWeight)

        anchors.fill: parent
        anchors.leftMargin: root.metrics.sideMargin
        anchors.rightMargin: root.metrics.sideMargin
        anchors.topMargin: root.metrics.topMargin
        anchors.bottomMargin: root.metrics.bottomMargin

        OrviaFmTabletHeader {
            id: header

            width: content.width
            height: content.unit * root.metrics.headerWeight
            screen: root.screen
        }

        OrviaFmTabletDial {
            id: dial

            y: header.height + root.metrics.sectionGap
            width: content.width
            height: content.unit * root.metrics.tabletDialWeight
            screen: root.screen
        }

        Item {
            id: bottomRow

            y: dial.y + dial.height
            width: content.width
            height: content.unit * root.metrics.bottomRowWeight

            OrviaFmTabletTuneWheel {
                width: root.metrics.wheelColumnWidth
                height: bottomRow.height / 2
                y: bottomRow.height * 0.55 - height / 2
                screen: root.screen
            }

            OrviaFmTabletPresets {
                x: root.metrics.wheelColumnWidth + root.metrics.sectionGap
                width: bottomRow.width - x
                height: bottomRow.height
                screen: root.screen
            }
        }
    }
}
