pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.ServiceAuth

// The Kugou SMS sign-in page. Its controller is made for the page and goes with it.
Item {
    id: root

    required property ServiceAuthScreens serviceAuthScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    KugouSmsLoginView {
        anchors.fill: parent
        controller: root.serviceAuthScreens.createKugouSmsLogin(root)
    }
}
