pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// The header before a disc or a work of a grouped album: the disc icon (Qobuz) and the disc
// title with, at its end, the "view_all" link when the page offers one; under it the work.
// Both are indented by the page's gutter. viewAllRequested() is a tap on the link.
Item {
    id: root

    required property string discTitle
    required property string workTitle
    required property bool showDiscIcon
    required property bool showViewAll
    property real gutter: 0

    signal viewAllRequested()

    implicitHeight: column.implicitHeight + Theme.detailView.discHeaderTop
                    + Theme.detailView.discHeaderBottom

    Column {
        id: column

        x: root.gutter
        y: Theme.detailView.discHeaderTop
        width: root.width - 2 * root.gutter
        spacing: Theme.detailView.discHeaderBottom

        Item {
            objectName: "discLine"
            visible: root.discTitle.length > 0
            width: parent.width
            height: Math.max(discTitle.implicitHeight, Theme.detailView.discIconSize)

            AppImage {
                id: discIcon

                objectName: "discIcon"
                visible: root.showDiscIcon
                anchors.verticalCenter: parent.verticalCenter
                width: root.showDiscIcon ? Theme.detailView.discIconSize : 0
                height: Theme.detailView.discIconSize
                path: "assets/images/png/play_ico_cd.png"
            }
            KitText {
                id: discTitle

                objectName: "discTitle"
                anchors.left: discIcon.right
                anchors.leftMargin: root.showDiscIcon ? Theme.detailView.discIconGap : 0
                anchors.right: viewAll.left
                anchors.verticalCenter: parent.verticalCenter
                text: root.discTitle
                font.pixelSize: Theme.detailView.discTitleSize
                font.bold: true
            }
            OrviaGestureDetector {
                id: viewAll

                objectName: "discViewAll"
                visible: root.showViewAll
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: root.showViewAll ? viewAllText.implicitWidth : 0
                height: viewAllText.implicitHeight
                behavior: OrviaGestureDetector.Opaque
                onTap: root.viewAllRequested()

                KitText {
                    id: viewAllText

                    text: qsTrId("view_all")
                    color: Theme.textSecondary
                    font.pixelSize: Theme.detailView.workTitleSize
                }
            }
        }
        KitText {
            objectName: "workTitle"
            visible: root.workTitle.length > 0
            width: parent.width
            text: root.workTitle
            color: Theme.textSecondary
            font.pixelSize: Theme.detailView.workTitleSize
        }
    }
}
