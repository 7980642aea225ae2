pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The product picture of a streamer or amplifier model, powered on or off: the model's own
// picture when the resources hold one, else the app's drawing of the model's family.
Item {
    id: root

    required property string type
    property string model: ""
    property bool on: false
    property bool dimmed: false
    property int fit: Image.PreserveAspectFit
    readonly property string assetPath: DeviceImagePaths.assetPath(root.on, root.type, root.model)
    readonly property string picturePath: DeviceImagePaths.picturePath(root.on, root.type, root.model)

    opacity: root.dimmed ? 0.3 : 1

    AppImage {
        objectName: "devicePicture"
        anchors.fill: parent
        path: root.picturePath
        fit: root.fit
    }
}
