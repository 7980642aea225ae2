pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One tag of a post on a rounded chip ("#" and the tag); a tap opens the playlists that carry
// it.
OrviaGestureDetector {
    id: root

    required property string tag
    required property real textSize

    signal tagTapped(string tag)

    behavior: OrviaGestureDetector.Opaque
    objectName: "postTag"
    width: label.implicitWidth + 2 * Theme.socialFeed.chipPaddingH
    height: Theme.socialFeed.tagRowHeight
    onTap: root.tagTapped(root.tag)
    Accessible.role: Accessible.Button
    Accessible.ignored: !visible
    Accessible.name: "#" + root.tag
    Accessible.onPressAction: root.tagTapped(root.tag)

    Rectangle {
        anchors.fill: parent
        radius: Theme.socialFeed.chipRadius
        color: Theme.socialFeed.chip
    }

    KitText {
        id: label

        anchors.centerIn: parent
        text: "#" + root.tag
        font: TextStyles.regular(root.textSize)
    }
}
