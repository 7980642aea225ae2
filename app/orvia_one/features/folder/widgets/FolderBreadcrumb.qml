pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Features.Folder

// The path bar of the folder browsers: the root label, then one entry per crumb with a folder
// mark, separated by small arrows. The last entry is the level shown: white, semi-bold and not
// tappable; a tap on another calls `tapped` with its index (0 = the root).
ListView {
    id: root

    required property string rootLabel
    required property list<string> crumbs

    signal tapped(int index)

    objectName: "folderBreadcrumb"
    implicitHeight: FolderStyle.crumbHeight
    orientation: ListView.Horizontal
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: [root.rootLabel].concat(root.crumbs)

    delegate: Row {
        id: crumb

        required property int index
        required property string modelData
        readonly property bool last: crumb.index === root.count - 1

        height: root.height
        spacing: FolderStyle.lineGap

        AppImage {
            visible: crumb.index > 0
            anchors.verticalCenter: parent.verticalCenter
            width: FolderStyle.crumbArrow
            height: FolderStyle.crumbArrow
            path: "assets/images/png/arrow_ico1_pc.png"
        }

        AppImage {
            visible: crumb.index > 0
            anchors.verticalCenter: parent.verticalCenter
            width: FolderStyle.crumbIcon
            height: FolderStyle.crumbIcon
            path: "assets/images/png/folder_ico_chip.png"
        }

        OrviaInkWell {
            objectName: "folderBreadcrumbEntry"
            anchors.verticalCenter: parent.verticalCenter
            width: label.implicitWidth + FolderStyle.labelGap
            height: root.height
            enabled: !crumb.last
            accessibleName: crumb.modelData
            onTap: root.tapped(crumb.index)

            KitText {
                id: label

                anchors.centerIn: parent
                text: crumb.modelData
                textFormat: Text.PlainText
                color: crumb.last ? "white" : Theme.textSecondary
                font: crumb.last ? TextStyles.semiBold(FolderStyle.crumbTextSize) : TextStyles.regular(FolderStyle.crumbTextSize)
            }
        }
    }
}
