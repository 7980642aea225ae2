pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.ServiceAuth

// Apple Music's signed-out view. The app has no Apple Music sign-in of its own: the button shows
// how to sign in through the mobile app and then reads the streamer's login again.
Item {
    id: root

    required property ServiceAuthScreens serviceAuthScreens

    readonly property AppleMusicSignInController controller:
        root.serviceAuthScreens ? root.serviceAuthScreens.createAppleMusicSignIn(root) : null

    ServiceSignInView {
        anchors.centerIn: parent
        width: root.width
        logoPath: "assets/images/png/apple_login.png"
        onLogin: root.controller.signIn()
    }
}
