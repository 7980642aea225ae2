pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Window
import Ui.Kit
import Orvia.Features.Home

// One hit of the picture search: its thumbnail cropped to the cell (a plain dark cell when
// it does not load), with the check badge while selected.
Item {
    id: root

    required property int index
    required property string thumbnail
    required property bool selected

    signal tap(int row)

    objectName: "imageSearchCell"

    Rectangle {
        anchors.fill: parent
        anchors.margins: FeedImageSearchStyle.cellGap / 2
        color: FeedImageSearchStyle.cellFill

        OrviaNetworkImage {
            anchors.fill: parent
            url: root.thumbnail
            placeholderAsset: ""
            placeholderColor: FeedImageSearchStyle.cellFill
            decodeWidth: Screen.width / 3
        }

        Rectangle {
            objectName: "imageSearchSelectedBadge"
            width: FeedImageSearchStyle.badgeSize
            height: FeedImageSearchStyle.badgeSize
            radius: FeedImageSearchStyle.badgeRadius
            color: Theme.brand
            visible: root.selected

            AppImage {
                anchors.centerIn: parent
                width: FeedImageSearchStyle.checkSize
                height: FeedImageSearchStyle.checkSize
                path: "assets/images/png/check_on.png"
            }
        }
    }

    OrviaInkWell {
        anchors.fill: parent
        onTap: root.tap(root.index)
    }
}
