pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Home

// The compose page's picture row: the add tile, then each picture as a thumbnail with its
// delete button over the top-right corner, in the post's order.
Item {
    id: root

    required property FeedComposeImageModel images

    signal addWanted()
    signal removeWanted(int index)

    implicitHeight: FeedComposeStyle.tileSize + FeedComposeStyle.deleteOverlap

    Flickable {
        anchors.fill: parent
        clip: true
        contentWidth: row.width
        contentHeight: height
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.HorizontalFlick

        Row {
            id: row

            objectName: "feedComposeImages"
            spacing: FeedComposeStyle.tileGap

            OrviaGestureDetector {
                objectName: "feedComposeAddImage"
                y: FeedComposeStyle.deleteOverlap
                width: FeedComposeStyle.tileSize
                height: FeedComposeStyle.tileSize
                behavior: OrviaGestureDetector.Opaque
                mouseCursor: Theme.buttonCursor
                onTap: root.addWanted()

                AppImage {
                    anchors.fill: parent
                    path: "assets/images/png/add_image.png"
                }
            }

            Repeater {
                model: root.images

                FeedComposeImageThumb {
                    onRemoveWanted: index => root.removeWanted(index)
                }
            }
        }
    }
}
