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
    readonly property real side: 24

    objectName: "vuruzIridoExploreTab"
    flickable: grid

    GridView {
        id: grid

        objectName: "vuruzIridoExploreGrid"
        x: root.side
        width: parent.width - 2 * root.side
        height: parent.height
        topMargin: 12
        clip: true
        model: root.controller.exploreTiles
        cellWidth: width / root.columns
        cellHeight: (cellWidth - 12) / 1.7 + 12
        boundsBehavior: Flickable.DragOverBounds
        delegate: OrviaGestureDetector {
            id: tile

            required property int index
            required property string categoryId
            required property string name
            required property string imageUrl
            required property string iconPath
            required property string background

            objectName: "vuruzIridoExploreTile_" + tile.categoryId
            width: GridView.view.cellWidth - 12
            height: GridView.view.cellHeight - 12
            behavior: OrviaGestureDetector.Opaque
            mouseCursor: Qt.PointingHandCursor
            onTap: root.controller.openExploreTile(tile.index)

            RoundedClip {
                anchors.fill: parent
                radius: 10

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
                anchors.margins: 14
                spacing: 6

                AppImage {
                    width: 45
                    height: 45
                    visible: tile.iconPath !== ""
                    path: tile.iconPath
                    tint: "white"
                }

                OrviaNetworkImage {
                    width: 45
                    height: 45
                    radius: 4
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
