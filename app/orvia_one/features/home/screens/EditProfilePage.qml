pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Home

// The profile editor as an account overlay page ("orvia_account_overlay/edit_profile"): the
// layout of PcEditProfileScreen over the editor, which holds every rule.
Rectangle {
    id: root

    required property EditProfileScreen editor

    property string screen: ""
    property string route: ""
    property string location: ""
    property string parametersText: ""
    property int pageKey: 0

    objectName: "editProfilePage"
    color: Theme.background

    PcEditProfileScreen {
        anchors.fill: parent
        editor: root.editor
    }
}
