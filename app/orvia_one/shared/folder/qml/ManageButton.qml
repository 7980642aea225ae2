pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// The favourite bar's manage button: a dark circle with the settings mark.
OrviaInkWell {
    id: root

    objectName: "favoriteFolderManage"
    implicitWidth: FavoriteFolderStyle.manageSize
    implicitHeight: FavoriteFolderStyle.manageSize
    circular: true
    surfaceColor: FavoriteFolderStyle.chipFill
    accessibleName: qsTrId("fav_folder_modify")

    Rectangle {
        anchors.fill: parent
        z: -4
        radius: width / 2
        color: "transparent"
        border.width: FavoriteFolderStyle.dividerHeight
        border.color: FavoriteFolderStyle.chipBorder
    }

    AppImage {
        anchors.centerIn: parent
        width: FavoriteFolderStyle.manageIcon
        height: FavoriteFolderStyle.manageIcon
        path: "assets/images/png/set_app_ico_SETTING.png"
    }
}
