pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.ServiceAuth

// Kugou's signed-out view: the button opens the SMS sign-in page once the region check passed.
Item {
    id: root

    required property ServiceAuthScreens serviceAuthScreens

    readonly property KugouSignedOutController controller:
        root.serviceAuthScreens ? root.serviceAuthScreens.createKugouSignedOut(root) : null

    ServiceSignInView {
        anchors.centerIn: parent
        width: root.width
        logoPath: "assets/images/png/kugou_login_logo.png"
        onLogin: root.controller.openSmsLogin()
    }
}
