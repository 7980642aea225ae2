pragma ComponentBehavior: Bound

import QtQuick
import Orvia.Shared
import Orvia.Features.ServiceAuth
import Orvia.Features.ServiceFeed
import Orvia.Features.ServiceSettings

// The my tab of the Apple Music screen: the my feed as the collection, beside its settings,
// which show Apple Music's own sign-in view while no account is signed in.
ServiceMyView {
    id: root

    required property ServiceFeedView feed
    required property ContentSectionServices services
    required property ServiceAuthScreens serviceAuthScreens

    collection: ServiceFeedTab {
        feed: root.feed
        services: root.services
    }

    signedOutView: Component {
        AppleMusicSignedOut {
            objectName: "myViewSignedOut"
            anchors.fill: parent
            serviceAuthScreens: root.serviceAuthScreens
        }
    }
}
