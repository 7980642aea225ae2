pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// A folder's add-to-favourites button: the folder-add icon, on a dark rounded square over a
// grid card (`overlay`), with some space around it in a list row. The whole area is tappable.
OrviaInkWell {
    id: root

    property bool overlay: false

    signal tapped()

    objectName: "favoriteAddButton"
    accessibleName: qsTrId("music_play_add_to_favoirte")
    width: root.overlay ? FolderStyle.favOverlay : FolderStyle.favIcon + 2 * FolderStyle.favPad
    height: root.overlay ? FolderStyle.favOverlay : FolderStyle.favIcon + 2 * FolderStyle.favPad
    borderRadius: FolderStyle.thumbRadius
    onTap: root.tapped()

    Rectangle {
        anchors.fill: parent
        visible: root.overlay
        radius: FolderStyle.thumbRadius
        color: FolderStyle.favBack
    }

    AppImage {
        anchors.centerIn: parent
        width: FolderStyle.favIcon
        height: FolderStyle.favIcon
        path: "assets/images/png/folder_ico_add.png"
    }
}
