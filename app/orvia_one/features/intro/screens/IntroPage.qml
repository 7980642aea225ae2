pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Intro

// The "/intro" page: the first start's introduction. Its controller is made for the page and
// goes with it, and with it the page's hold on the device error page.
Item {
    id: root

    required property IntroScreens introScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    IntroScreen {
        anchors.fill: parent
        controller: root.introScreens.createIntroScreen(root)
    }
}
