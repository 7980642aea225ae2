pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.OrviaRadio

// A paged grid of desktop channel cards: `columns` cells across, each card `itemWidth` wide at
// most; played(i) and favoriteTapped(i) for the card at i, endReached() near the end while
// more are available.
Item {
    id: root

    required property VuruzIridoChannelListModel model
    required property int columns
    required property real itemWidth
    property bool hasMore: false
    property bool loadingMore: false
    property bool suppressed: false
    readonly property GridView view: grid

    signal played(int index)
    signal favoriteTapped(int index)
    signal endReached()

    FastScrollable {
        anchors.fill: parent
        flickable: grid

        GridView {
            id: grid

            objectName: "vuruzIridoChannelGrid"
            x: Theme.vuruzIrido.myGridLeft
            width: parent.width - Theme.vuruzIrido.myGridLeft
            height: parent.height
            clip: true
            model: root.model
            cellWidth: width / Math.max(1, root.columns)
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
                    width: Math.min(root.itemWidth, cell.width - Theme.vuruzIrido.myCellTrailing) - 2 * Theme.vuruzIrido.myTileInset
                    index: cell.index
                    title: cell.title
                    imageUrl: cell.imageUrl
                    favoriteIcon: cell.favoriteIcon
                    onAirIcon: cell.onAirIcon
                    tagLine: cell.tagLine
                    qualityLine: cell.qualityLine
                    defaultArtwork: cell.defaultArtwork
                    titleOverArtwork: cell.titleOverArtwork
                    onTapped: root.played(cell.index)
                    onFavoriteTapped: root.favoriteTapped(cell.index)
                }
            }
        }
    }

    PaginationEndFill {
        list: grid
        hasMore: root.hasMore
        isLoadingMore: root.loadingMore
        isLoading: root.suppressed
        itemCount: root.model.count
        onEndReached: root.endReached()
    }
}
