pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The loading indicator of a page that still lets the user pull to refresh.
Flickable {
    id: root

    contentWidth: width
    contentHeight: height
    boundsBehavior: Flickable.DragOverBounds
    flickableDirection: Flickable.VerticalFlick

    ContentLoadingCenter {
        anchors.centerIn: parent
        size: 50
    }
}
