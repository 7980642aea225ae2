pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// The DLNA browser's frame: the "remote_dlna" bar (no back button in it) over the server list
// or, once a server is picked, its level.
Item {
    id: root

    required property DlnaBrowserView view

    objectName: "dlnaShell"

    OrviaAppBar {
        id: bar

        width: parent.width
        titleKey: "remote_dlna"
    }

    DlnaServerList {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !root.view.browsing
        view: root.view
    }

    DlnaLevelPane {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: root.view.browsing
        view: root.view
    }
}
