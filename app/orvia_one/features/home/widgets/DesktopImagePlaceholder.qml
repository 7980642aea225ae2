pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The picture square of a desktop card whose post has no pictures: black, with the source
// badge of the post's media type in its top left corner (none for a type without one).
OrviaGestureDetector {
    id: root

    required property string mediaType

    signal tapped()

    behavior: OrviaGestureDetector.Opaque
    objectName: "desktopImagePlaceholder"
    width: Theme.socialFeed.imageSize
    height: Theme.socialFeed.imageSize
    onTap: root.tapped()
    Accessible.role: Accessible.Button
    Accessible.ignored: !visible
    Accessible.name: qsTrId("feed_picture")
    Accessible.onPressAction: root.tapped()

    Rectangle {
        anchors.fill: parent
        color: Theme.socialFeed.imageBlack
    }

    AppImage {
        objectName: "placeholderBadge"
        width: Theme.socialFeed.placeholderBadge
        height: Theme.socialFeed.placeholderBadge
        visible: path !== ""
        path: AppImages.sourceBadge(root.mediaType)
    }
}
