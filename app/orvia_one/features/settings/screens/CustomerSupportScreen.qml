pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Settings

// The maker's product and support pages, the e-mail inquiry, the connection history and the
// network test.
SettingsScaffold {
    id: root

    required property SettingsScreens settingsScreens
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property CustomerSupportView view: root.settingsScreens.createCustomerSupport(root)

    objectName: "customerSupportScreen"
    titleKey: "customer_support"
    body: SettingsPaneList {
        SettingsMenuGroup {
            width: parent.width

            SettingsMenuItem {
                objectName: "supportProductRow"
                title: "Product"
                showArrow: true
                tappable: true
                onTapped: root.view.openProduct()
            }

            SettingsMenuItem {
                objectName: "supportFaqRow"
                title: "FAQ"
                showArrow: true
                tappable: true
                onTapped: root.view.openFaq()
            }

            SettingsMenuItem {
                objectName: "supportMailRow"
                title: qsTrId("send_email_inquiry")
                showArrow: true
                tappable: true
                onTapped: root.view.sendEmailInquiry()
            }

            SettingsMenuItem {
                objectName: "supportServiceRow"
                title: root.view.serviceRowTitle
                showArrow: true
                tappable: true
                onTapped: root.view.openServiceSupport()
            }

            SettingsMenuItem {
                objectName: "supportHistoryRow"
                title: qsTrId("connect_device_history")
                showArrow: true
                tappable: true
                onTapped: root.view.showConnectionHistory()
            }

            SettingsMenuItem {
                objectName: "supportNetworkTestRow"
                title: qsTrId("orvia_network_test")
                showArrow: true
                tappable: true
                onTapped: root.view.openNetworkTest()
            }
        }
    }
}
