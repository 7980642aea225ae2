pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Kugou

// The Kugou screen's my tab: the member's collection or the account pane. Both stay built, so
// neither reloads on a switch. The host gives the collection (the my feed view).
Item {
    id: root

    required property KugouTabScreens kugouTabScreens
    required property Item collection

    readonly property KugouAccountPane pane:
        root.kugouTabScreens ? root.kugouTabScreens.createAccountPane(root) : null

    ServiceToggleTabView {
        anchors.fill: parent
        visible: root.pane !== null
        firstLabel: qsTrId("kugou_my_music")
        secondLabel: qsTrId("kugou_my_info")
        firstSelected: root.pane ? root.pane.collectionShown : true
        firstBody: root.collection
        secondBody: KugouSettingSection {
            pane: root.pane
        }
        onFirstChosen: root.pane.chooseCollection()
        onSecondChosen: root.pane.chooseAccount()
    }
}
