pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// A file's more button: a 40 by 40 target with the option icon; a tap opens the item sheet
// hung from where the pointer went down (window coordinates).
OrviaInkWell {
    id: root

    signal opened(point position)

    objectName: "fileMoreButton"
    accessibleName: qsTrId("more_options")
    width: FolderStyle.moreSize
    height: FolderStyle.moreSize
    circular: true
    onTap: root.opened(root.mapToItem(null, root.width / 2, root.height / 2))

    AppImage {
        anchors.centerIn: parent
        width: FolderStyle.moreIcon
        height: FolderStyle.moreIcon
        path: "assets/images/png/icon_option.png"
    }
}
