pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Ui.Kit

// Stands in for a screen that is not built yet: shows which route opened it and with what.
Item {
    id: root

    required property string screen
    required property string route
    required property string location
    required property string parametersText
    property int pageKey: 0

    // The colours and sizes of the stand-in pages, from the theme.
    readonly property color backgroundColor: Theme.placeholderBackground
    readonly property color titleColor: Theme.brand
    readonly property color textColor: Theme.textPrimary
    readonly property color secondaryTextColor: Theme.placeholderSecondaryText
    readonly property int titleSize: Theme.screens.placeholderTitleSize
    readonly property int textSize: Theme.screens.placeholderTextSize
    readonly property int spacing: Theme.screens.placeholderGap

    Rectangle {
        anchors.fill: parent
        color: root.backgroundColor
    }

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: root.spacing

        Label {
            objectName: "placeholderScreen"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.screen
            textFormat: Text.PlainText
            color: root.titleColor
            font: TextStyles.bold(root.titleSize)
        }

        Label {
            objectName: "placeholderLocation"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.location
            textFormat: Text.PlainText
            color: root.textColor
            font: TextStyles.regular(root.textSize)
        }

        Label {
            objectName: "placeholderParameters"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            visible: root.parametersText.length > 0
            text: root.parametersText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: root.secondaryTextColor
            font: TextStyles.regular(root.textSize)
        }
    }
}
