pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The empty state of a list that stays draggable with nothing to scroll, so a refresh
// indicator around it still reacts.
Flickable {
    id: root

    // Already translated.
    required property string message

    contentWidth: width
    contentHeight: height
    boundsBehavior: Flickable.DragOverBounds
    flickableDirection: Flickable.VerticalFlick

    EmptyStateMessage {
        width: root.width
        height: root.height
        message: root.message
    }
}
