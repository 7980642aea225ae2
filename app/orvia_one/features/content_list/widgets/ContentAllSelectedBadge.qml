pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The tick on a selected item in delete mode: a brand-coloured square with the check mark.
// It takes no pointer events, so the item under it still gets its taps.
Rectangle {
    id: root

    required property real size

    width: root.size
    height: root.size
    radius: Theme.contentList.badgeRadius
    color: Theme.brand
    enabled: false

    AppImage {
        anchors.centerIn: parent
        width: root.size * Theme.contentList.badgeIconShare
        height: root.size * Theme.contentList.badgeIconShare
        path: "assets/images/png/check_on.png"
    }
}
