import QtQuick
import Orvia.App

// The whole window's content under the content zoom: laid out at the window's size ÷ level and
// painted scaled by the level, so pointer positions map back through the same scale.
Item {
    id: root

    required property DesktopZoom zoom
    default property alias content: zoomed.data

    clip: true

    Item {
        id: zoomed

        objectName: "zoomedContent"
        width: root.width / root.zoom.level
        height: root.height / root.zoom.level
        scale: root.zoom.level
        transformOrigin: Item.TopLeft
    }
}
