import QtQuick
import QtQuick.Layouts
import Ui.Kit

// The kit's text and search fields in their states, side by side, for a screenshot.
Rectangle {
    id: root

    color: "black"

    GridLayout {
        anchors.fill: parent
        anchors.margins: 24
        columns: 2
        columnSpacing: 24
        rowSpacing: 28

        OrviaTextField {
            objectName: "plain"
            Layout.fillWidth: true
            placeholderText: "Device name"
        }

        OrviaTextField {
            objectName: "plainFocused"
            Layout.fillWidth: true
            text: "Living room"
            focus: true
        }

        OrviaTextField {
            objectName: "boxed"
            Layout.fillWidth: true
            boxed: true
            placeholderText: "SSID"
            maximumLength: 60
        }

        OrviaTextField {
            objectName: "disabled"
            Layout.fillWidth: true
            boxed: true
            enabled: false
            text: "Disabled"
        }

        OrviaTextField {
            objectName: "password"
            Layout.fillWidth: true
            boxed: true
            passwordMode: true
            text: "secret1"
        }

        OrviaTextField {
            objectName: "passwordShown"
            Layout.fillWidth: true
            boxed: true
            passwordMode: true
            text: "secret2"
        }

        OrviaSearchField {
            objectName: "searchEmpty"
            Layout.fillWidth: true
            clearable: true
        }

        OrviaSearchField {
            objectName: "searchText"
            Layout.fillWidth: true
            clearable: true
            text: "<b>jazz</b>"
        }

        OrviaSearchField {
            objectName: "searchAction"
            Layout.fillWidth: true
            showSearchAction: true
            placeholderText: ""
            text: "header"
        }

        OrviaSearchField {
            objectName: "searchReadOnly"
            Layout.fillWidth: true
            readOnly: true
            text: "read only"
        }
    }
}
