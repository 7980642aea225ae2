pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.DeviceSearch

// The "/connection" page: the manual connection screen. Its controller is made for the page
// and goes with it.
Item {
    id: root

    required property DeviceScreens deviceScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    ConnectionView {
        anchors.fill: parent
        controller: root.deviceScreens.createConnectionScreen(root)
    }
}
