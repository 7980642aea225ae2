pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Home

// The home feed's header, above its first section: the classical-video service's banner, then
// the received friend requests. It reads the feed view through the list it heads.
Column {
    id: header

    readonly property FeedList list: ListView.view as FeedList
    readonly property OrviaHomeFeedView feed: header.list.headerSource as OrviaHomeFeedView

    width: header.list.width
    // A header that grows above the first section would stay out of sight.
    onHeightChanged: header.list.positionViewAtBeginning()

    BoundLoader {
        width: parent.width
        active: header.feed.banner !== null
        sourceComponent: Component {
            RerovovePremiumHomeBanner {
                banner: header.feed.banner
            }
        }
    }

    OrviaHomeFriendRequestsSection {
        width: parent.width
        requests: header.feed.requests
    }
}
