pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// A scroll view with the fast-scroll thumb over its right edge. The caller puts its list in
// (the default property) and names it as `flickable`; with `enabled` false there is no thumb.
Item {
    id: root

    required property Flickable flickable
    property bool autoHide: true
    property bool thumbEnabled: true
    property real thumbWidth: ControlTheme.thumbWidth
    property real topInset: 0
    property real rightInset: 0
    default property alias content: contentArea.data

    Item {
        id: contentArea

        anchors.fill: parent
    }

    // The arrow keys move between the rows or cells of the list put in.
    ArrowKeyNavigation {
        view: root.flickable
    }

    FastScrollThumb {
        visible: root.thumbEnabled
        flickable: root.flickable
        autoHide: root.autoHide
        thumbWidth: root.thumbWidth
        topInset: root.topInset
        rightInset: root.rightInset
    }
}
