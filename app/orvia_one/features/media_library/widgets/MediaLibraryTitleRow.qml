pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.MediaLibrary

// The page's header: the title, then the network-folder and database-reset buttons.
Item {
    id: root

    signal addDelete()
    signal dbInit()

    KitText {
        anchors.left: parent.left
        anchors.right: buttons.left
        anchors.rightMargin: MediaLibraryStyle.buttonGap
        anchors.verticalCenter: parent.verticalCenter
        text: qsTrId("medialibrary")
        font: TextStyles.bold(MediaLibraryStyle.titleSize)
    }

    Row {
        id: buttons

        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: MediaLibraryStyle.buttonGap

        MediaLibraryOutlineButton {
            objectName: "mediaLibraryAddDelete"
            labelKey: "db_add_delete"
            onTap: root.addDelete()
        }

        MediaLibraryOutlineButton {
            objectName: "mediaLibraryDbInit"
            labelKey: "db_init"
            onTap: root.dbInit()
        }
    }
}
