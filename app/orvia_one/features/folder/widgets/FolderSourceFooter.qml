pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// Under the source rows: how many of them are shown when the streamer listed more than are
// kept, then the button that adds a share.
Column {
    id: footer

    readonly property FolderSourceList list: ListView.view as FolderSourceList

    width: footer.list ? footer.list.width : 0

    KitText {
        objectName: "folderSourceCutNote"
        x: FolderStyle.sideInset
        width: footer.width - 2 * FolderStyle.sideInset
        visible: footer.list !== null && footer.list.view.cutNote.length > 0
        height: visible ? FolderStyle.rowHeight : 0
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        text: footer.list ? footer.list.view.cutNote : ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.textSecondary
        font: TextStyles.regular(FolderStyle.smallText)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Item {
        width: footer.width
        height: FolderStyle.footerHeight

        OrviaActionButton {
            objectName: "folderAddShare"
            anchors.horizontalCenter: parent.horizontalCenter
            y: FolderStyle.addTop
            width: FolderStyle.addWidth
            radius: FolderStyle.addRadius
            iconPath: "assets/images/png/folder_ico_add.png"
            iconWidth: FolderStyle.addIconWidth
            label: qsTrId("network_add")
            onTap: footer.list?.view.addShare()
        }
    }
}
