pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit

// The page frame of the desktop shell: an app bar, the body and an optional bottom bar. The
// body is never resized for an on-screen keyboard.
Rectangle {
    id: root

    property Item appBar: null
    property Item bottomBar: null
    default property alias body: bodyArea.data

    color: Theme.background

    Binding {
        target: root.appBar
        property: "width"
        value: root.width
        when: root.appBar !== null
    }

    Binding {
        target: root.bottomBar
        property: "width"
        value: root.width
        when: root.bottomBar !== null
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: root.appBar ? root.appBar.implicitHeight : 0
            children: root.appBar ? [root.appBar] : []
        }

        Item {
            id: bodyArea

            Layout.fillWidth: true
            Layout.fillHeight: true
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: root.bottomBar ? root.bottomBar.implicitHeight : 0
            children: root.bottomBar ? [root.bottomBar] : []
        }
    }
}
