pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// The whole window's content under the content zoom: laid out at the window's size ÷ level and
// painted scaled by the level, so pointer positions map back through the same scale. Pictures
// inside are decoded for the zoomed size, and pop-ups over the content open in the zoomed
// item and take its scale (ContentScale).
Item {
    id: root

    required property DesktopZoom zoom
    default property alias content: zoomed.data

    clip: true

    Item {
        id: zoomed

        objectName: "zoomedContent"
        ContentScale.root: true
        width: root.width / root.zoom.level
        height: root.height / root.zoom.level
        scale: root.zoom.level
        transformOrigin: Item.TopLeft
    }
}
