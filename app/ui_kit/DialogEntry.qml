pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One open dialog of DialogHost over the standard dimmed barrier. A click on the barrier,
// Escape or Back dismisses it when the dialog allows that.
FocusScope {
    id: root

    required property OrviaDialogRequest request

    focus: true
    Keys.onEscapePressed: root.request.dismiss()
    Keys.onBackPressed: root.request.dismiss()
    Component.onCompleted: root.forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        color: Theme.dialogBarrier
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        // For the pointer only: the keyboard and a screen reader dismiss with Escape.
        Accessible.ignored: true
        onClicked: root.request.dismiss()
        onWheel: wheel => wheel.accepted = true
    }

    // Each kind has its view in a file of its own: Qt 6.4 cannot build an inline bound
    // component from a Loader here ("outside its creation context").
    Loader {
        id: view

        anchors.fill: parent
        Component.onCompleted: view.setSource(root.request.viewFile, { request: root.request })
    }
}
