pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The counts strip while nothing is loaded: three cells of a label bar above a number bar.
Rectangle {
    id: root

    implicitHeight: Theme.music.homeSkeletonLabelHeight + Theme.music.homeSkeletonBarGap
                    + Theme.music.homeSkeletonNumberHeight + 2 * Theme.music.homeStatusPadding
    radius: Theme.music.homeStatusRadius
    color: Theme.dialogSurface

    Row {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width

        Repeater {
            model: 3

            delegate: Item {
                width: root.width / 3
                height: bars.implicitHeight

                Column {
                    id: bars

                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Theme.music.homeSkeletonBarGap

                    SkeletonBox {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Theme.music.homeSkeletonLabelWidth
                        height: Theme.music.homeSkeletonLabelHeight
                    }

                    SkeletonBox {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Theme.music.homeSkeletonNumberWidth
                        height: Theme.music.homeSkeletonNumberHeight
                    }
                }
            }
        }
    }
}
