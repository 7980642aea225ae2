pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared
import Orvia.Features.ContentList

// A list of categories: one row each, the translated title and an arrow, thin dividers between;
// a tap anywhere on a row opens the category.
Item {
    id: root

    required property ContentAllScreenHost host

    ContentAllListFrame {
        anchors.fill: parent
        host: root.host
        flickable: list

        ListView {
            id: list

            objectName: "contentAllCategories"
            anchors.fill: parent
            clip: true
            model: root.host.view.visibleModel
            boundsBehavior: Flickable.DragOverBounds
            delegate: OrviaGestureDetector {
                id: row

                required property contentItemFace face

                width: ListView.view.width
                height: Theme.contentList.categoryRowHeight
                behavior: OrviaGestureDetector.Opaque
                onTap: root.host.blocToTapItem(ContentAllScreenHost.Normal, row.face)

                KitText {
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.grid.sideInset
                    anchors.right: arrow.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTrId(row.face.title)
                    font: TextStyles.medium(Theme.contentList.categoryTitleSize)
                    elide: Text.ElideRight
                }

                AppImage {
                    id: arrow

                    anchors.right: parent.right
                    anchors.rightMargin: Theme.grid.sideInset
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.contentList.categoryArrowSize
                    height: Theme.contentList.categoryArrowSize
                    rotation: -90
                    path: "assets/images/png/arrow_ico3.png"
                }

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.divider
                }
            }
        }
    }
}
