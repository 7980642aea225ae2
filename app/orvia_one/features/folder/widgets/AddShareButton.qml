pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// Registers a folder as a share of the streamer: the folder-add icon, on a dark square over a
// cover (`overlay`) or with space on either side in a row.
OrviaInkWell {
    id: root

    property bool overlay: false

    objectName: "smbAddShare"
    width: root.overlay ? FolderStyle.favOverlay : FolderStyle.favIcon + 2 * FolderStyle.favPad
    height: root.overlay ? FolderStyle.favOverlay : FolderStyle.favIcon + 2 * FolderStyle.favPad
    borderRadius: FolderStyle.thumbRadius
    surfaceColor: root.overlay ? FolderStyle.favBack : "transparent"
    accessibleName: qsTrId("network_add")

    AppImage {
        anchors.centerIn: parent
        width: FolderStyle.favIcon
        height: FolderStyle.favIcon
        path: "assets/images/png/folder_ico_add.png"
    }
}
