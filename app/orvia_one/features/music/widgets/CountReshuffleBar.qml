pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The recommend tab's count on the left and, on the right, the tappable "refresh" with its
// swap icon that draws a new selection.
Item {
    id: root

    // Already translated.
    required property string label
    property real gutter: 0

    signal reshuffle()

    implicitHeight: Theme.music.countRowHeight

    KitText {
        objectName: "recommendCount"
        anchors.left: parent.left
        anchors.leftMargin: root.gutter
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        font: TextStyles.regular(Theme.music.countTextSize)
    }

    OrviaGestureDetector {
        objectName: "reshuffleButton"
        anchors.right: parent.right
        anchors.rightMargin: root.gutter
        anchors.verticalCenter: parent.verticalCenter
        width: group.width
        height: Theme.music.sortIconSize
        onTap: root.reshuffle()

        Row {
            id: group

            spacing: Theme.music.sortButtonGap

            KitText {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("refresh")
                font: TextStyles.regular(Theme.music.countTextSize)
            }

            AppImage {
                width: Theme.music.sortIconSize
                height: Theme.music.sortIconSize
                path: "assets/images/png/Swap.png"
            }
        }
    }
}
