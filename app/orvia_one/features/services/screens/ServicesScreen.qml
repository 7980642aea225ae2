pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ui.Kit
import Orvia.Features.Services

// The services hub ("/services"): the services the streamer offers, in its menu's order,
// under a header whose "service_customize" opens the streamer's menu editor and whose
// "service_manage" opens the member's own choice of what the hub shows ("/services/manage").
// The app bar names the page; the header carries only its two buttons, since a second
// "Services" under the bar's would name it twice.
// The router keys the page by the device session, so a new streamer builds it anew.
Item {
    id: root

    required property ServicesScreens servicesScreens

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    // A small rounded outlined button of the header.
    component HeaderPill: OrviaGestureDetector {
        id: pill

        required property string labelKey

        width: pillLabel.implicitWidth + 2 * Theme.services.customizePadding
        height: Theme.services.customizeHeight
        behavior: OrviaGestureDetector.Opaque
        Accessible.role: Accessible.Button
        Accessible.ignored: !visible
        Accessible.name: pillLabel.text

        Rectangle {
            anchors.fill: parent
            radius: Theme.services.customizeRadius
            color: "transparent"
            border.width: 1
            border.color: Theme.divider
        }

        KitText {
            id: pillLabel

            anchors.centerIn: parent
            text: qsTrId(pill.labelKey)
            font: TextStyles.regular(Theme.services.customizeTextSize)
        }
    }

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

            Row {
                id: actions

                anchors.right: parent.right
                anchors.rightMargin: Theme.services.sideInset
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.services.customizePadding

                // Which services the hub shows: the member's own switches.
                HeaderPill {
                    objectName: "serviceManage"
                    labelKey: "service_manage"
                    onTap: root.servicesScreens.manage()
                }

                HeaderPill {
                    objectName: "serviceCustomize"
                    labelKey: "service_customize"
                    onTap: root.servicesScreens.customize()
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
