pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Home

// The signed-in home as the "/home" page's sign-in gate makes it, anew for each member: its
// view is asked of `homeScreens` for the page (`page`, `pageKey`), again for every streamer
// session.
HomeView {
    id: root

    // The "/home" page, which owns the view.
    required property QtObject page
    required property HomeScreens homeScreens
    required property int pageKey

    view: root.homeScreens.createHome(root.page, root.pageKey, root.homeScreens.generation,
        root.homeScreens.identity.memberId)
}
