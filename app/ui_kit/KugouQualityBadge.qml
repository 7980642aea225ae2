pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A box of exactly the given size holding the Kugou quality image, scaled to fit inside.
AppImage {
    id: root

    required property real badgeWidth
    required property real badgeHeight

    width: root.badgeWidth
    height: root.badgeHeight
    fit: Image.PreserveAspectFit
}
