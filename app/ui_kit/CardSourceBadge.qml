pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The source-service mark on a cover or in a row: an image asset at a fixed size and fit.
AppImage {
    id: root

    required property real badgeWidth
    required property real badgeHeight

    width: root.badgeWidth
    height: root.badgeHeight
}
