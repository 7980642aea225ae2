pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit

// The page frame of a streaming-service screen: the signed-in tabbed page, or the signed-out
// page with its title and, inside the window's side gap, the signed-out body.
Rectangle {
    id: root

    required property bool signedIn
    property Item signedInAppBar: null
    property Item signedInBody: null
    required property string titleKey
    property Item signedOutBody: null
    readonly property real gutter: OrviaCardMetrics.contentGapOf(root.Window.width)

    color: Theme.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: root.signedIn

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: root.signedInAppBar ? root.signedInAppBar.implicitHeight : 0
            data: root.signedInAppBar ? [root.signedInAppBar] : []
        }

        Item {
            id: signedInArea

            Layout.fillWidth: true
            Layout.fillHeight: true
            data: root.signedInBody ? [root.signedInBody] : []
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        visible: !root.signedIn

        OrviaAppBar {
            Layout.fillWidth: true
            titleKey: root.titleKey
        }

        Item {
            id: signedOutArea

            objectName: "signedOutBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: root.gutter
            Layout.rightMargin: root.gutter
            data: root.signedOutBody ? [root.signedOutBody] : []
        }
    }

    Binding {
        target: root.signedInBody
        property: "anchors.fill"
        value: signedInArea
        when: root.signedInBody !== null
    }

    Binding {
        target: root.signedOutBody
        property: "anchors.fill"
        value: signedOutArea
        when: root.signedOutBody !== null
    }
}
