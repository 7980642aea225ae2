pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Features.Library

// The desktop library screen as the "/library" page's sign-in gate makes it, anew for each
// member: its controller is asked of `libraryScreens` for the page (`page`, `pageKey`), again
// for every streamer session.
PcLibraryScreen {
    id: root

    // The "/library" page, which owns the controller.
    required property QtObject page
    required property LibraryScreens libraryScreens
    required property int pageKey

    view: root.libraryScreens.createLibraryView(root.page, root.pageKey,
        root.libraryScreens.generation, root.libraryScreens.memberId)
}
