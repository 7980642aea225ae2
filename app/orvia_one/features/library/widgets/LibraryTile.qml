pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit

// One square tile of the library grid: its picture under a light shade, the folder's type at
// the top and, at the bottom, the favourite and folder marks over the title (three lines at
// most). A tap anywhere on it raises tapped().
OrviaGestureDetector {
    id: root

    required property string imageAsset
    required property string title
    property string typeLabel: ""
    property bool favoriteMark: false
    property bool folderMark: false

    behavior: OrviaGestureDetector.Opaque
    Accessible.role: Accessible.Button
    Accessible.ignored: !visible
    Accessible.name: root.title
    Accessible.onPressAction: root.tapped()
    onTap: root.tapped()

    signal tapped()

    RoundedClip {
        anchors.fill: parent
        radius: Theme.library.tileRadius

        AppImage {
            anchors.fill: parent
            path: root.imageAsset
            fit: Image.PreserveAspectCrop
        }

        Rectangle {
            anchors.fill: parent
            color: Theme.background
            opacity: Theme.library.tileShade
        }
    }

    KitText {
        objectName: "libraryTileType"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.library.tileInset
        visible: root.typeLabel.length > 0
        text: root.typeLabel
        font: TextStyles.semiBold(Theme.library.tileTypeSize)
    }

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.library.tileInset

        AppImage {
            objectName: "libraryTileFavoriteMark"
            visible: root.favoriteMark
            width: Theme.library.tileMarkSize
            height: Theme.library.tileMarkSize
            path: "assets/images/png/pu_ico16.png"
        }

        AppImage {
            objectName: "libraryTileFolderMark"
            visible: root.folderMark
            width: Theme.library.tileMarkSize
            height: Theme.library.tileMarkSize
            path: "assets/images/png/pu_ico29.png"
        }

        Item {
            width: 1
            height: Theme.library.tileMarkGap
            visible: root.favoriteMark || root.folderMark
        }

        KitText {
            objectName: "libraryTileTitle"
            width: parent.width
            text: root.title
            font: TextStyles.bold(Theme.library.tileTitleSize)
            wrapMode: Text.Wrap
            maximumLineCount: Theme.library.tileTitleLines
        }
    }
}
