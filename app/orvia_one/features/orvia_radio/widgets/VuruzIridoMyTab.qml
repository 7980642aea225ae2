pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Ui.Kit
import Orvia.Shared
import Orvia.Features.OrviaRadio

// The my tab: the sign-in prompt while nobody is signed in, "list_empty" without own channels,
// else the grid of the member's channels, paged as it is scrolled. A card plays the whole
// list from its position.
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

    EmptyStateMessage {
        objectName: "vuruzIridoMyEmpty"
        anchors.fill: parent
        visible: root.controller.signedIn && root.empty
        message: qsTrId("list_empty")
    }

    FastScrollable {
        anchors.fill: parent
        visible: root.controller.signedIn && !root.empty
        flickable: grid

        GridView {
            id: grid

            readonly property int columns: Math.max(1, root.controller.myColumns(root.Window.width))
            readonly property real itemWidth: root.controller.myItemWidth(root.Window.width)

            objectName: "vuruzIridoMyGrid"
            x: Theme.vuruzIrido.myGridLeft
            width: parent.width - Theme.vuruzIrido.myGridLeft
            height: parent.height
            clip: true
            model: root.controller.myChannels
            cellWidth: width / grid.columns
            cellHeight: Theme.vuruzIrido.myCellHeight
            cacheBuffer: 1100
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            delegate: Item {
                id: cell

                required property int index
                required property string title
                required property string imageUrl
                required property string favoriteIcon
                required property string onAirIcon
                required property string tagLine
                required property string qualityLine
                required property string defaultArtwork
                required property bool titleOverArtwork

                width: GridView.view.cellWidth
                height: Theme.vuruzIrido.myCellHeight

                PcVuruzIridoListTile {
                    x: Theme.vuruzIrido.myTileInset
                    width: Math.min(grid.itemWidth, cell.width - Theme.vuruzIrido.myCellTrailing) - 2 * Theme.vuruzIrido.myTileInset
                    index: cell.index
                    title: cell.title
                    imageUrl: cell.imageUrl
                    favoriteIcon: cell.favoriteIcon
                    onAirIcon: cell.onAirIcon
                    tagLine: cell.tagLine
                    qualityLine: cell.qualityLine
                    defaultArtwork: cell.defaultArtwork
                    titleOverArtwork: cell.titleOverArtwork
                    onTapped: root.controller.blocToPlayMine(cell.index)
                    onFavoriteTapped: root.controller.blocToToggleMyFavorite(cell.index)
                }
            }
        }
    }

    PaginationEndFill {
        list: grid
        hasMore: root.controller.myChannelsHasMore
        isLoadingMore: root.controller.myChannelsLoadingMore
        itemCount: root.controller.myChannels.count
        onEndReached: root.controller.blocToLoadMoreMyChannels()
    }
}
