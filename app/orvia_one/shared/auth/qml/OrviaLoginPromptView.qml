pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The prompt of a member-only screen while nobody is signed in to the maker's cloud: the
// sign-in prompt and the login button, without a service's logo.
ServiceSignInView {
    objectName: "orviaLoginPrompt"
}
