pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Services

// The services hub ("/services"): the services the streamer offers, in its menu's order,
// under a header whose "service_customize" opens the streamer's menu editor. The router keys
// the page by the device session, so a new streamer builds it anew.
Item {
    id: root

    required property ServicesScreens servicesScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    objectName: "ServicesScreen"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        OrviaAppBar {
            Layout.fillWidth: true
            titleKey: "tab_service"
        }

        Item {
            objectName: "servicesHeader"
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.services.headerHeight

            KitText {
                anchors.left: parent.left
                anchors.leftMargin: Theme.services.sideInset
                anchors.right: customize.left
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("service_title")
                font: TextStyles.bold(Theme.services.headerTitleSize)
                elide: Text.ElideRight
            }

            OrviaGestureDetector {
                id: customize

                objectName: "serviceCustomize"
                anchors.right: parent.right
                anchors.rightMargin: Theme.services.sideInset
                anchors.verticalCenter: parent.verticalCenter
                width: customizeLabel.implicitWidth + 2 * Theme.services.customizePadding
                height: Theme.services.customizeHeight
                behavior: OrviaGestureDetector.Opaque
                Accessible.role: Accessible.Button
                Accessible.ignored: !visible
                Accessible.name: customizeLabel.text
                onTap: root.servicesScreens.customize()

                Rectangle {
                    anchors.fill: parent
                    radius: Theme.services.customizeRadius
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.divider
                }

                KitText {
                    id: customizeLabel

                    anchors.centerIn: parent
                    text: qsTrId("service_customize")
                    font: TextStyles.regular(Theme.services.customizeTextSize)
                }
            }
        }

        FastScrollable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            flickable: list

            ListView {
                id: list

                objectName: "servicesList"
                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.servicesScreens.hubRows
                delegate: ServiceHubRow {
                    width: list.width
                    onOpened: name => root.servicesScreens.open(name)
                }
            }
        }
    }
}
