pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Settings

// The play type: its current choice in the brand colour; the row picks another, the tip
// explains them all.
SettingsMenuItem {
    id: root

    required property AudioSettingView view

    objectName: "musicPlayTypeRow"
    title: qsTrId("music_play_type")
    value: root.view.playTypeKey.length > 0 ? qsTrId(root.view.playTypeKey) : ""
    valueColor: Theme.brand
    showTip: true
    tappable: true
    onTapped: root.view.openPlayTypeSelect()
    onTipTapped: root.view.openPlayTypeDescription()
}
