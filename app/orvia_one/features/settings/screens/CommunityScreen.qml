pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.Settings

// The maker's community and social pages, each opened outside the app.
SettingsScaffold {
    id: root

    required property SettingsScreens settingsScreens
    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    readonly property CommunityView view: root.settingsScreens.createCommunity(root)

    objectName: "communityScreen"
    titleKey: "community"
    body: SettingsPaneList {
        CommunityRow {
            iconPath: "assets/images/png/naver_cafe.png"
            labelKey: "naver_cafe"
            onTap: root.view.openEntry(0)
        }

        CommunityRow {
            iconPath: "assets/images/png/overseas_community.png"
            labelKey: "overseas_community"
            onTap: root.view.openEntry(1)
        }

        CommunityRow {
            iconPath: "assets/images/png/facebook.png"
            labelKey: "facebook"
            onTap: root.view.openEntry(2)
        }

        CommunityRow {
            iconPath: "assets/images/png/instagram.png"
            labelKey: "instagram"
            onTap: root.view.openEntry(3)
        }

        CommunityRow {
            iconPath: "assets/images/png/youtube.png"
            labelKey: "youtube"
            onTap: root.view.openEntry(4)
        }
    }
}
