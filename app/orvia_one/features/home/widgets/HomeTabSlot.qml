pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Home
import Ui.Kit

// A feed tab of the home page: the page `source` names, made with the home view as its
// "homeView" once the tab is `shown` (and kept); without one, a message that the tab is not
// available yet.
Item {
    id: root

    required property HomeViewController homeView
    required property url source
    property bool shown: true

    Loader {
        anchors.fill: parent
        active: root.shown && root.source.toString() !== ""
        Component.onCompleted: setSource(root.source, {"homeView": root.homeView})
    }

    EmptyStateMessage {
        anchors.fill: parent
        visible: root.source.toString() === ""
        message: qsTrId("home_tab_not_ready")
    }
}
