pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Orvia.Features.ServiceFeed
import Orvia.Features.Kugou

// The my tab of the Kugou screen: the account pane over Kugou's my feed.
KugouMyView {
    id: root

    required property ServiceFeedView feed
    required property ContentSectionServices services

    collection: ServiceFeedTab {
        feed: root.feed
        services: root.services
    }
}
