pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// What an empty module shows in place of its body: the "list_empty" message, 16 free above
// and below.
Item {
    id: root

    implicitHeight: message.implicitHeight + 2 * Theme.section.emptyPadding

    EmptyStateMessage {
        id: message

        objectName: "sectionEmpty"
        y: Theme.section.emptyPadding
        width: root.width
        message: qsTrId("list_empty")
    }
}
