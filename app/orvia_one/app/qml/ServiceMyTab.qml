pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Orvia.Features.ServiceFeed
import Orvia.Features.ServiceSettings

// The my tab of the Tidal, Qobuz, Apple Music and Bugs screens: the service's my feed as the
// collection, beside its settings.
ServiceMyView {
    id: root

    required property ServiceFeedView feed
    required property ContentSectionServices services

    collection: ServiceFeedTab {
        feed: root.feed
        services: root.services
    }
}
