pragma ComponentBehavior: Bound

import QtQuick

// An item inside the gate's test content, made from a file of its own (a context inside the
// content's).
Item {
    id: root

    required property QtObject label
    readonly property string shown: root.label.objectName
}
