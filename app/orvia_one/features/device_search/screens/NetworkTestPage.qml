pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.DeviceSearch

// The network test page ("/network_test", and "/setting/network_test" without the back
// button): a black page with its app bar over the connection test. Its state is made for the
// page and goes with it.
Rectangle {
    id: root

    required property DeviceScreens deviceScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property OrviaPingTestPanelState panel: root.deviceScreens.createNetworkTestScreen(root)

    color: "black"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrviaAppBar {
            Layout.fillWidth: true
            // Drawn on the whole window with its back button, which then starts where the
            // rows do; in the settings pane the title starts there by its own spacing.
            gutter: root.panel.showBackButton ? Theme.pingTest.padding : 0
            titleKey: "orvia_network_test"
            showLeading: root.panel.showBackButton
            leading: GlyphToolButton {
                objectName: "backButton"
                text: "‹"
                font: TextStyles.regular(Theme.appBarTitleSize * 1.6)
                palette.buttonText: Theme.appBarForeground
                Accessible.name: qsTrId("back")
                onClicked: root.panel.back()
            }
        }

        OrviaPingTestPanel {
            Layout.fillWidth: true
            Layout.fillHeight: true
            panel: root.panel
        }
    }
}
