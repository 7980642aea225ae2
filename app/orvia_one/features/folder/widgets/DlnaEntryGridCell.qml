pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// One entry of a DLNA level in grid mode: the square picture (a grey square with the storage
// icon for a container without one), then the title in two lines at most. A playable item
// carries its action button on the picture; containers carry no favourite button.
OrviaInkWell {
    id: root

    required property DlnaBrowserView view
    required property int row
    required property string title
    required property bool isContainer
    required property bool playable
    required property string thumbnail
    required property bool current

    objectName: root.isContainer ? "dlnaFolderCell" : "dlnaItemCell"
    accessibleName: root.title
    onTap: root.view.tap(root.row)

    Rectangle {
        id: cover

        width: root.width
        height: root.width
        radius: FolderStyle.thumbRadius
        color: Theme.divider

        OrviaNetworkImage {
            anchors.fill: parent
            visible: !root.isContainer || root.thumbnail.length > 0
            url: root.thumbnail
            radius: FolderStyle.thumbRadius
        }

        AppImage {
            anchors.centerIn: parent
            visible: root.isContainer && root.thumbnail.length === 0
            width: FolderStyle.gridFolderIcon
            height: FolderStyle.gridFolderIcon
            path: "assets/images/png/usb_ico.png"
        }

        DlnaFileMoreButton {
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            visible: root.playable
            view: root.view
            row: root.row
        }
    }

    KitText {
        anchors.top: cover.bottom
        anchors.topMargin: FolderStyle.lineGap
        width: root.width
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.WrapAnywhere
        elide: Text.ElideRight
        maximumLineCount: 2
        color: root.current ? Theme.brand : Theme.textPrimary
        font: TextStyles.semiBold(FolderStyle.labelSize)
    }
}
