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
    width: root.overlay ? FolderStyle.addShareBox : FolderStyle.addShareSize + 2 * FolderStyle.addShareGap
    height: root.overlay ? FolderStyle.addShareBox : FolderStyle.addShareSize + 2 * FolderStyle.addShareGap
    borderRadius: FolderStyle.thumbRadius
    surfaceColor: root.overlay ? Qt.rgba(0, 0, 0, FolderStyle.overlayOpacity) : "transparent"
    accessibleName: qsTrId("network_add")

    AppImage {
        anchors.centerIn: parent
        width: FolderStyle.addShareSize
        height: FolderStyle.addShareSize
        path: "assets/images/png/folder_ico_add.png"
    }
}
