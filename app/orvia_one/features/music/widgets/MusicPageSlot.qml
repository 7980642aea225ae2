pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A tab page that another feature builds: the page file and the properties the app object
// handed in. Without a page the tab shows the empty state.
Item {
    id: root

    property url source: ""
    property var properties: ({})

    Loader {
        id: loader

        objectName: "pageSlotLoader"
        anchors.fill: parent
        Component.onCompleted: loader.setSource(root.source, root.properties)
    }

    EmptyStateMessage {
        objectName: "pageSlotEmpty"
        anchors.fill: parent
        visible: loader.item === null
        message: qsTrId("list_empty")
    }
}
