pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.DeviceSearch

// The "/device_error" page: the device error screen over the whole window. Its controller is
// made for the page and goes with it.
Item {
    id: root

    required property DeviceScreens deviceScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    DeviceErrorView {
        anchors.fill: parent
        controller: root.deviceScreens.createErrorScreen(root)
    }
}
