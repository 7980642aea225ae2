pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// The USB browser's frame: the app bar titled with the open folder (no back button in the
// bar) over the browsing pane.
Item {
    id: root

    required property FolderUsbBrowsingView view

    objectName: "folderUsbShell"

    OrviaAppBar {
        id: bar

        width: parent.width
        // Its own title brings no spacing: the bar's inset is the rows', so the title starts
        // where they do, not a second side gap further in.
        gutter: FolderStyle.sideInset
        title: KitText {
            objectName: "folderUsbTitle"
            text: root.view.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: TextStyles.semiBold(18)
        }
    }

    FolderUsbBrowsingPane {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        view: root.view
    }
}
