pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Services

// "/services/manage": every service of the hub, whatever the streamer offers, each with the
// member's switch to show or hide it in the hub.
Item {
    id: root

    required property ServicesScreens servicesScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    objectName: "ServiceManageScreen"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrviaAppBar {
            Layout.fillWidth: true
            titleKey: "service_manage_title"
        }

        KitText {
            objectName: "serviceManageNote"
            Layout.fillWidth: true
            padding: Theme.services.notePadding
            text: qsTrId("service_manage_desc")
            font: TextStyles.regular(Theme.services.noteSize)
            color: Theme.textSecondary
            wrapMode: Text.WordWrap
            // The whole notice, on as many lines as the pane's width asks for.
            maximumLineCount: 6
        }

        FastScrollable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            flickable: list

            ListView {
                id: list

                objectName: "serviceManageList"
                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.servicesScreens.manageRows
                delegate: ServiceManageRow {
                    width: list.width
                    onToggled: name => root.servicesScreens.toggle(name)
                }
            }
        }
    }
}
