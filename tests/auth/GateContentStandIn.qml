pragma ComponentBehavior: Bound

import QtQuick

// The member-only content of the gate's tests: it shows `label`'s name, in a binding of its own
// and in one of an item of another file (GateContentLabel), so a test sees whose bindings run,
// and counts on `scene` (its property "made") how often it was made.
Rectangle {
    id: root

    required property Item scene
    required property QtObject label
    property real inset: 0
    readonly property string shown: root.label.objectName

    objectName: "memberContent"
    color: "#203040"
    Component.onCompleted: root.scene.made = root.scene.made + 1

    GateContentLabel {
        objectName: "memberContentLabel"
        label: root.label
    }
}
