pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Rerovove

// The classical-music web app's screen: a titled bar over the loading indicator while access is
// checked, over an empty page while another shell branch is shown, the install gate while the
// streamer lacks the app, else the web app itself.
Rectangle {
    id: root

    required property RerovoveScreens rerovoveScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0
    property string entity: "rerovove"

    readonly property RerovoveScreen page: root.rerovoveScreens.createScreen(root, root.entity, root.route)

    objectName: "rerovoveScreen"
    color: "black"

    OrviaAppBar {
        id: bar

        objectName: "rerovoveAppBar"
        width: parent.width
        height: Theme.screens.rerovoveBarHeight
        // A page away from its start page has no title: the shell's back control shows.
        titleKey: root.page.host !== null ? root.page.host.title : root.page.titleKey
    }

    ContentLoadingCenter {
        objectName: "rerovoveLoading"
        anchors.centerIn: parent
        visible: root.page.phase === RerovoveScreen.Pending
        size: Theme.busyIndicatorSize
    }

    RerovoveInstallGateView {
        objectName: "rerovoveInstallGate"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: root.page.phase === RerovoveScreen.Gate
        canInstall: root.page.canInstall
        gate: root.rerovoveScreens.createGate(root)
    }

    // Made once there is something to show (a Repeater where a Loader would refuse this file's
    // bound component in Qt 6.4).
    Item {
        objectName: "rerovovePage"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Repeater {
            model: root.page.host !== null ? 1 : 0

            InAppWebViewBody {
                anchors.fill: parent
                host: root.page.host
                zoom: root.rerovoveScreens.zoom
            }
        }
    }
}
