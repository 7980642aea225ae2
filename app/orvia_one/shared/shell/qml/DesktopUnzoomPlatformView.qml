pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared

// Holds an embedded web view outside the content zoom: the view is laid out at the on-screen
// size of this slot and drawn unscaled, so the web engine renders the page at the screen's own
// resolution and scale instead of being blown up (or shrunk) as a picture with the rest.
Item {
    id: root

    // Null: no content zoom, the view fills the slot as it is.
    property DesktopZoom zoom: null
    default property alias content: unzoomed.data

    Item {
        id: unzoomed

        readonly property real factor: root.zoom ? root.zoom.unzoom : 1

        objectName: "unzoomedView"
        width: root.width * unzoomed.factor
        height: root.height * unzoomed.factor
        scale: 1 / unzoomed.factor
        transformOrigin: Item.TopLeft
    }
}
