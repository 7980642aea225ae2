pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Ui.Kit

// The router's page for a location that no route matches. Its home control goes to "/home":
// "/" is no route either, and going there would leave the user on this page for good.
Item {
    id: root

    required property QtObject router
    required property string location
    property int pageKey: 0

    // The colours and sizes of the stand-in pages, from the theme.
    readonly property color backgroundColor: Theme.placeholderBackground
    readonly property color textColor: Theme.textPrimary
    readonly property color secondaryTextColor: Theme.placeholderSecondaryText
    readonly property int textSize: Theme.screens.notFoundTextSize
    readonly property int spacing: Theme.screens.notFoundGap

    Rectangle {
        anchors.fill: parent
        color: root.backgroundColor
    }

    Column {
        anchors.centerIn: parent
        spacing: root.spacing

        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTrId("router_page_not_found")
            color: root.textColor
            font: TextStyles.regular(root.textSize)
        }

        Label {
            objectName: "notFoundLocation"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.location
            textFormat: Text.PlainText
            color: root.secondaryTextColor
            font: TextStyles.regular(root.textSize)
        }

        Button {
            objectName: "notFoundHome"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTrId("router_go_home")
            onClicked: root.router.go("/home")
        }
    }
}
