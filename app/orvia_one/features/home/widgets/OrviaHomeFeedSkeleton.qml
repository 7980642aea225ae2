pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The home feed's placeholder until its first sections: grey shapes of its seven first
// sections, not scrolling.
FeedModuleSkeleton {
    id: root

    required property var shapes

    objectName: "orviaHomeFeedSkeleton"
    interactive: false
    gutter: 0
    sideInset: Theme.grid.sideInset
    sections: root.shapes
}
