pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.ServiceAuth

// The signed-out view of a service that signs in on its own web page (Tidal, Qobuz, Bugs):
// the service's logo, the sign-in prompt and the login button, which opens the page.
Item {
    id: root

    required property ServiceAuthScreens serviceAuthScreens
    // "tidal", "qobuz" or "bugs".
    required property string service

    readonly property OAuthSignInController controller:
        root.serviceAuthScreens ? root.serviceAuthScreens.createOAuthSignIn(root, root.service) : null

    ServiceSignInView {
        anchors.centerIn: parent
        width: root.width
        logoPath: root.controller ? root.controller.logoPath : ""
        onLogin: root.controller.login()
    }
}
