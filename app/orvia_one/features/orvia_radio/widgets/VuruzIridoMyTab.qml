pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Ui.Kit
import Orvia.Shared
import Orvia.Features.OrviaRadio

// The my tab: the sign-in prompt while nobody is signed in, "load_failed" with a Retry when the
// own channels could not be read, "list_empty" without own channels, else the grid of the
// member's channels, paged as it is scrolled. A card plays the whole list from its position.
Item {
    id: root

    required property VuruzIridoViewController controller
    readonly property bool empty: root.controller.myChannels.count === 0

    objectName: "vuruzIridoMyTab"

    OrviaLoginPromptView {
        anchors.fill: parent
        visible: !root.controller.signedIn
        onLogin: root.controller.openLogin()
    }

    LoadFailedView {
        objectName: "vuruzIridoMyFailed"
        anchors.fill: parent
        visible: root.controller.signedIn && root.controller.myChannelsFailed
        onRetry: root.controller.blocToFetch(true)
    }

    EmptyStateMessage {
        objectName: "vuruzIridoMyEmpty"
        anchors.fill: parent
        visible: root.controller.signedIn && root.empty && !root.controller.myChannelsFailed
        message: qsTrId("list_empty")
    }

    VuruzIridoChannelGrid {
        objectName: "vuruzIridoMyGrid"
        anchors.fill: parent
        visible: root.controller.signedIn && !root.empty
        model: root.controller.myChannels
        columns: Math.max(1, root.controller.myColumns(root.Window.width))
        itemWidth: root.controller.myItemWidth(root.Window.width)
        hasMore: root.controller.myChannelsHasMore
        loadingMore: root.controller.myChannelsLoadingMore
        onPlayed: index => root.controller.blocToPlayMine(index)
        onFavoriteTapped: index => root.controller.blocToToggleMyFavorite(index)
        onEndReached: root.controller.blocToLoadMoreMyChannels()
    }
}
