pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// The scrolling list of a settings pane, with the fast-scroll thumb and room below its last
// row: the rows go in as its content, top to bottom.
FastScrollable {
    id: root

    default property alias rows: column.data

    flickable: flick

    Flickable {
        id: flick

        objectName: "settingsPaneList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: column.implicitHeight + SettingsStyle.listBottomPadding

        Column {
            id: column

            width: flick.width
        }
    }
}
