pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// A file's action button: opens the item sheet of row `row`, hung from where it was pressed.
OrviaIconButton {
    id: root

    required property SmbBrowsingView view
    required property int row

    objectName: "smbFileMore"
    width: FolderStyle.moreSize
    height: FolderStyle.moreSize
    iconPath: "assets/images/png/icon_option.png"
    onTap: root.view.showMore(root.row, root.mapToGlobal(root.width / 2, root.height / 2))
}
