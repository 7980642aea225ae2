pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The small dark chip of a video's duration over the bottom-left of its thumbnail.
Rectangle {
    id: root

    required property string label

    width: chipText.implicitWidth + 2 * Theme.videoCard.chipPaddingHorizontal
    height: chipText.implicitHeight + 2 * Theme.videoCard.chipPaddingVertical
    radius: Theme.videoCard.chipRadius
    color: Qt.rgba(0, 0, 0, 0.7)

    KitText {
        id: chipText

        anchors.centerIn: parent
        text: root.label
        font: TextStyles.medium(11)
    }
}
