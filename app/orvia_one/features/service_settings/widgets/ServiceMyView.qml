pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.ServiceSettings

// The my tab of the Tidal, Qobuz, Bugs and Apple Music screens: the member's collection or the
// service's settings. Both stay built, so switching keeps the collection's content and scroll
// position. The host gives the collection (the service's my feed view).
Item {
    id: root

    required property ServiceSettingScreens serviceSettingScreens
    // "tidal", "qobuz", "bugs" or "appleMusic".
    required property string service
    required property Item collection
    // Shown in the settings while signed out (Apple Music's sign-in view).
    property Component signedOutView: null

    ServiceMyViewChoice {
        id: choice

        service: root.service
    }

    ServiceToggleTabView {
        anchors.fill: parent
        firstLabel: qsTrId(choice.firstLabelKey)
        secondLabel: qsTrId(choice.secondLabelKey)
        firstSelected: choice.collectionShown
        firstBody: root.collection
        secondBody: ServiceSettingSection {
            objectName: "myViewSettings"
            serviceSettingScreens: root.serviceSettingScreens
            service: root.service
            signedOutView: root.signedOutView
        }
        onFirstChosen: choice.chooseCollection()
        onSecondChosen: choice.chooseSettings()
    }
}
