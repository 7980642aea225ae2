pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The list of a module feed's sections (FeedListBody's). A bound file cannot hand the list a
// header that reads its own file (Qt 6.4 makes a header only from an unbound component), so
// the header is a type of its own that reads `headerSource` through the list
// (`ListView.view as FeedList`) and casts it to what its caller set there.
ListView {
    id: root

    // What the caller's header shows; null without a header.
    property QtObject headerSource: null

    ArrowKeyNavigation {
        view: root
    }
}
