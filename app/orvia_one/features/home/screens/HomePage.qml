pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Orvia.Features.Home
import Orvia.App.Router
import Orvia.Shared
import Ui.Kit

// The "/home" page. Its app bar carries the help button that opens the keyboard-shortcut
// window; the home feed and its tabs are not built yet, so the page below it is still the
// router's stand-in.
Item {
    id: root

    required property KeyboardShortcutsHelp helpWindow
    required property string screen
    required property string route
    required property string location
    required property string parametersText
    property int pageKey: 0

    readonly property int appBarHeight: 48
    readonly property int helpIconSize: 30

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrviaAppBar {
            Layout.fillWidth: true
            Layout.preferredHeight: root.appBarHeight
            actions: [
                OrviaIconButton {
                    objectName: "homeHelpButton"
                    anchors.verticalCenter: parent.verticalCenter
                    iconPath: "assets/images/png/icon_help.png"
                    iconSize: root.helpIconSize
                    tooltip: qsTrId("tip_keyboard_shortcuts")
                    onTap: root.helpWindow.blocToOpenKeyboardShortcuts()
                }
            ]
        }

        PlaceholderPage {
            Layout.fillWidth: true
            Layout.fillHeight: true
            screen: root.screen
            route: root.route
            location: root.location
            parametersText: root.parametersText
            pageKey: root.pageKey
        }
    }
}
