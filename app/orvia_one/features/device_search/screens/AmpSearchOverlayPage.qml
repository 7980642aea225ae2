pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.DeviceSearch

// The "/search/amp" page: an 80 % black barrier that a tap does not dismiss, with the
// amplifier search panel centred on it. Its controller is made for the page and goes with it.
Item {
    id: root

    required property DeviceScreens deviceScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0
    // Set by the page stack while another page lies over this one.
    property bool covered: false

    readonly property deviceSearchMetrics metrics: Theme.deviceSearch

    Rectangle {
        anchors.fill: parent
        color: Theme.deviceBarrier
        Accessible.name: qsTrId("setting_device_search")

        MouseArea {
            anchors.fill: parent
        }
    }

    AmpSearchScreen {
        anchors.fill: parent
        controller: root.deviceScreens.createAmpSearchScreen(root)
        covered: root.covered
    }
}
