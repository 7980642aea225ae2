pragma ComponentBehavior: Bound

import QtQuick
import Orvia.App.Router
import Orvia.Features.Remote
import Ui.Kit

// "/remote": the remote control inside its floating panel. Its controller goes with the page;
// the layout scrolls inside the panel, whose size follows this page's implicit size.
Item {
    id: root

    required property RemoteScreens remoteScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property RemoteControlScreenState controller: root.remoteScreens.createRemoteControlScreen(root)
    readonly property remoteMetrics metrics: Theme.remote
    readonly property bool narrow: RemotePanel.sizeFor(Window.width, Window.height).narrow

    objectName: "remoteControlPage"
    implicitWidth: layout.implicitWidth + 2 * root.metrics.panelPadding
    implicitHeight: layout.implicitHeight + 2 * root.metrics.panelPadding

    Component.onCompleted: {
        if (root.controller)
            root.controller.shown()
    }

    Flickable {
        id: flick

        objectName: "remoteScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: root.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        PcRemoteControlScreen {
            id: layout

            x: root.metrics.panelPadding
            y: root.metrics.panelPadding
            width: root.narrow ? flick.width - 2 * root.metrics.panelPadding : implicitWidth
            visible: root.controller !== null
            screen: root.controller
            narrow: root.narrow
        }
    }

    FastScrollable {
        anchors.fill: parent
        flickable: flick
    }
}
