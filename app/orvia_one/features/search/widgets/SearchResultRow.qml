pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One row of the suggestion and history lists: the icon, the text, the arrow and, when the
// row can be removed, the delete button (whose tap does not choose the row).
OrviaInkWell {
    id: root

    required property string iconPath
    required property string text
    property bool removable: false

    signal chosen()
    signal removed()

    implicitHeight: Theme.search.rowHeight
    accessibleName: root.text
    onTap: root.chosen()

    Row {
        anchors.fill: parent
        anchors.leftMargin: Theme.grid.sideInset
        anchors.rightMargin: Theme.grid.sideInset
        spacing: Theme.search.rowGap

        AppImage {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.search.rowIcon
            height: Theme.search.rowIcon
            path: root.iconPath
        }

        KitText {
            objectName: "searchRowText"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - (root.removable ? 3 : 2) * (Theme.search.rowIcon + Theme.search.rowGap)
            text: root.text
            font: TextStyles.regular(15)
        }

        AppImage {
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.search.rowIcon
            height: Theme.search.rowIcon
            path: "assets/images/png/search_put.png"
        }

        OrviaGestureDetector {
            objectName: "searchRowDelete"
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.search.rowIcon
            height: Theme.search.rowIcon
            visible: root.removable
            behavior: OrviaGestureDetector.Opaque
            mouseCursor: Qt.PointingHandCursor
            onTap: root.removed()

            AppImage {
                anchors.fill: parent
                path: "assets/images/png/delete_image.png"
            }
        }
    }
}
