pragma ComponentBehavior: Bound

import QtQuick
import Ui.Kit
import Orvia.Shared

// The favourite bar: the manage button, then the chips in a row that scrolls sideways by drag
// and by the mouse wheel (a horizontal-only list turns the wheel's vertical turn sideways).
Item {
    id: root

    // Null: the page has no favourites (nothing is shown).
    required property FavoriteFolderBar bar

    objectName: "favoriteFolderBar"
    implicitHeight: FavoriteFolderStyle.barHeight

    ManageButton {
        id: manage

        x: OrviaCardMetrics.contentGapOf(root.Window.width)
        anchors.verticalCenter: parent.verticalCenter
        onTap: if (root.bar) root.bar.manage()
    }

    ListView {
        id: chips

        objectName: "favoriteFolderChips"
        anchors.left: manage.right
        anchors.leftMargin: FavoriteFolderStyle.chipGap
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        orientation: ListView.Horizontal
        spacing: FavoriteFolderStyle.chipGap
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.bar ? root.bar.chips : null

        delegate: FolderChip {
            id: chip

            required property string path

            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            iconPath: chip.path.length > 0 ? "assets/images/png/folder_ico_chip.png" : ""
            onTap: root.bar.select(chip.path)
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: FavoriteFolderStyle.dividerHeight
        color: FavoriteFolderStyle.divider
    }
}
