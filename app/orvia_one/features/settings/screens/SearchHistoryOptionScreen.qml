pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Settings

// The search history: delete the saved queries, stop or resume recording them.
SettingsScaffold {
    id: root

    required property SettingsScreens settingsScreens
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property SearchHistoryOptionView view: root.settingsScreens.createSearchHistoryOption(
        root)

    objectName: "searchHistoryOptionScreen"
    titleKey: "setting_tube_option"
    body: SettingsPaneList {
        SettingsMenuGroup {
            width: parent.width

            SettingsMenuItem {
                objectName: "historyDeleteRow"
                title: qsTrId("history_delete")
                tappable: true
                onTapped: root.view.deleteRow()
            }

            SettingsMenuItem {
                objectName: "historyNotUseRow"
                title: qsTrId("search_history_not_use")
                tappable: true
                // On while recording is off.
                trailing: SettingsToggleImage {
                    on: !root.view.historyEnabled
                }
                onTapped: root.view.toggleRow()
            }
        }
    }
}
