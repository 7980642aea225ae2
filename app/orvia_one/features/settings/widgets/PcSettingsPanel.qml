pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Settings

// The pane of the selected section: the page the router has for its route, made anew for
// every new key (another section, another streamer).
Item {
    id: root

    required property PcSettingsScreen controller
    readonly property string paneKey: root.controller.paneKey

    function showPane() {
        pane.source = ""
        pane.setSource(root.controller.paneSource, root.controller.paneProperties)
    }

    onPaneKeyChanged: root.showPane()
    Component.onCompleted: root.showPane()

    Loader {
        id: pane

        objectName: "settingsPane"
        anchors.fill: parent
    }
}
