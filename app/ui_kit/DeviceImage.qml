pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The product picture of a streamer or amplifier model, powered on or off; an empty box of the
// requested size when there is no picture for the model.
Item {
    id: root

    required property string type
    property string model: ""
    property bool on: false
    property bool dimmed: false
    property int fit: Image.PreserveAspectFit
    readonly property string assetPath: DeviceImagePaths.assetPath(root.on, root.type, root.model)

    opacity: root.dimmed ? 0.3 : 1

    AppImage {
        anchors.fill: parent
        path: root.assetPath
        fit: root.fit
    }
}
