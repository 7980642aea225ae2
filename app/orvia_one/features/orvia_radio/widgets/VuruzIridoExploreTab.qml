pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Ui.Kit
import Orvia.Features.OrviaRadio

// The explore tab: the Country and Language tiles, then the genres, as a grid of 1.7 : 1
// tiles over the background pictures. A tile opens its list.
FastScrollable {
    id: root

    required property VuruzIridoViewController controller
    readonly property int columns: Math.max(1, root.controller.exploreColumns(root.Window.width))
    readonly property real side: Theme.vuruzIrido.exploreSide

    objectName: "vuruzIridoExploreTab"
    flickable: grid

    GridView {
        id: grid

        objectName: "vuruzIridoExploreGrid"
        x: root.side
        width: parent.width - 2 * root.side
        height: parent.height
        topMargin: Theme.vuruzIrido.gap
        clip: true
        model: root.controller.exploreTiles
        cellWidth: width / root.columns
        cellHeight: (cellWidth - Theme.vuruzIrido.gap) / Theme.vuruzIrido.exploreAspect + Theme.vuruzIrido.gap
        boundsBehavior: Flickable.DragOverBounds
        delegate: OrviaTapArea {
            id: tile

            required property int index
            required property string categoryId
            required property string name
            required property string imageUrl
            required property string iconPath
            required property string background

            objectName: "vuruzIridoExploreTile_" + tile.categoryId
            width: GridView.view.cellWidth - Theme.vuruzIrido.gap
            height: GridView.view.cellHeight - Theme.vuruzIrido.gap
            accessibleName: tile.name
            onTap: root.controller.openExploreTile(tile.index)

            RoundedClip {
                anchors.fill: parent
                radius: Theme.vuruzIrido.exploreRadius

                AppImage {
                    anchors.fill: parent
                    fit: Image.PreserveAspectCrop
                    path: tile.background
                }

                Rectangle {
                    anchors.fill: parent
                    color: Qt.rgba(0, 0, 0, 0.28)
                }
            }

            Column {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: Theme.vuruzIrido.exploreInset
                spacing: Theme.vuruzIrido.exploreTextGap

                AppImage {
                    width: Theme.vuruzIrido.categoryIconSize
                    height: Theme.vuruzIrido.categoryIconSize
                    visible: tile.iconPath !== ""
                    path: tile.iconPath
                    tint: "white"
                }

                OrviaNetworkImage {
                    width: Theme.vuruzIrido.categoryIconSize
                    height: Theme.vuruzIrido.categoryIconSize
                    radius: Theme.vuruzIrido.smallRadius
                    visible: tile.iconPath === ""
                    url: tile.imageUrl
                }

                KitText {
                    width: parent.width
                    text: tile.name
                    textFormat: Text.PlainText
                    font: TextStyles.bold(16)
                    color: "white"
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
    }
}
